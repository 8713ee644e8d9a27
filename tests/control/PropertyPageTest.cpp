/*
 * Checks the property page as the control presents it: the dialog template, the class ids and
 * verbs that the control reports, and the sheet that its properties verb opens. The sheet test
 * reads the desktop's record to follow the page's window from creation to closing. The last test
 * covers what the control writes to a stream and reads back, which is its version number and
 * nothing else.
 */
#include "ControlFixture.h"

#include "control/CKIVExpPropPage.h"
#include "platform/com/Stream.h"
#include "platform/desktop/SheetAction.h"

namespace control::test {
namespace {

// The template comes from a static method, so this test needs neither the fixture nor a running
// control.
TEST(PropertyPage, IsAChildPageCalledGeneralThatShowsTheVersion)
{
    const ui::DialogTemplate page = CKIVExpPropPage::dialogTemplate();
    EXPECT_EQ(page.id, 200);
    EXPECT_EQ(page.caption, u"General");
    EXPECT_EQ(page.rect.left, 0);
    EXPECT_EQ(page.rect.top, 0);
    EXPECT_EQ(page.rect.right, 250);
    EXPECT_EQ(page.rect.bottom, 62);
    EXPECT_TRUE(page.style & ui::WS_CHILD);
    ASSERT_EQ(page.controls.size(), 1u);
    EXPECT_EQ(page.controls[0].controlClass, ui::ControlClass::staticControl);
    EXPECT_EQ(page.controls[0].text, u"Version 1.0");
}

TEST_F(ControlTest, ReportsItsClassItsOnePageAndItsVerbs)
{
    EXPECT_EQ(control->GetClassID(), CLSID_KIVExp);
    EXPECT_EQ(control->propertyPages(), std::vector<com::CLSID>{CLSID_KIVExpPropPage});
    const auto verbs = control->verbs();
    ASSERT_EQ(verbs.size(), 2u);
    EXPECT_EQ(verbs[0].id, CKIVExpCtl::OLEIVERB_PRIMARY);
    EXPECT_EQ(verbs[0].name, u"&Edit");
    EXPECT_EQ(verbs[1].id, CKIVExpCtl::OLEIVERB_PROPERTIES);
    EXPECT_EQ(verbs[1].name, u"&Properties...");
    EXPECT_EQ(control->DoVerb(CKIVExpCtl::OLEIVERB_PRIMARY), com::S_OK);
    // A verb that is not in the reported list is answered with E_NOTIMPL.
    EXPECT_EQ(control->DoVerb(-1), com::E_NOTIMPL);
}

TEST_F(ControlTest, ThePropertiesVerbShowsThePageInASheet)
{
    // The sheet returns only when it is closed, so its answers are queued before the verb runs.
    desktop.answerPropertySheet(u"KIVExp Control Properties",
                                {desktop::SheetAction::selectPage(u"General"), desktop::DialogAction::ok()});
    EXPECT_EQ(control->DoVerb(CKIVExpCtl::OLEIVERB_PROPERTIES), com::S_OK);
    // The frame's tab holds the page object's own window, which shows the version.
    std::vector<std::u16string> seen;
    for (const desktop::Shown& shown : desktop.shown())
        seen.push_back(shown.describe());
    // The order matters: the page's window is created hidden, shown when its tab is active, and
    // closed only after the sheet has ended. Its 375x101 pixels are the template's 250 by 62
    // dialog units.
    EXPECT_EQ(seen, (std::vector<std::u16string>{
                        u"window 200 \"General\" created hidden at 0,0 375x101\n  201 static \"Version 1.0\"\n",
                        u"window 200 \"General\": shown",
                        u"property sheet \"KIVExp Control Properties\" OK/Cancel/Apply -> OK\n  page 0 \"General\" active\n",
                        u"window 200 \"General\" closed",
                    }));
}

TEST_F(ControlTest, PersistsItsVersionOnly)
{
    com::ComPtr<com::IStream> stream;
    // With a null handle the stream allocates its own memory, and the 1 has it freed with the last
    // reference.
    ASSERT_EQ(com::CreateStreamOnHGlobal(nullptr, 1, stream.put()), com::S_OK);
    ASSERT_EQ(control->Save(*stream), com::S_OK);
    com::STATSTG stat{};
    // The 1 asks for no name, so there is no string to free afterwards.
    ASSERT_EQ(stream->Stat(&stat, 1), com::S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 4u);

    // Reading and writing share one position, so the test goes back to the start before each of
    // them.
    ASSERT_EQ(stream->Seek({}, 0, nullptr), com::S_OK);
    std::uint8_t bytes[4] = {};
    com::ULONG read = 0;
    ASSERT_EQ(stream->Read(bytes, 4, &read), com::S_OK);
    // The major version sits in the high word and the minor in the low word, stored low byte
    // first: 1.0 is 0x00010000 and becomes 00 00 01 00.
    EXPECT_EQ((std::vector<int>(bytes, bytes + 4)), (std::vector<int>{0x00, 0x00, 0x01, 0x00})); // 1.0

    const std::uint8_t older[4] = {0x02, 0x00, 0x00, 0x00}; // version 0.2
    ASSERT_EQ(stream->Seek({}, 0, nullptr), com::S_OK);
    ASSERT_EQ(stream->Write(older, 4, nullptr), com::S_OK);
    ASSERT_EQ(stream->Seek({}, 0, nullptr), com::S_OK);
    // An older version is accepted, and loadedVersion() gives the number from the stream, not the
    // control's own.
    EXPECT_EQ(control->Load(*stream), com::S_OK);
    EXPECT_EQ(control->loadedVersion(), 0x00000002u);

    // Nothing left to read: the version stays.
    EXPECT_EQ(control->Load(*stream), com::STG_E_READFAULT);
    EXPECT_EQ(control->loadedVersion(), 0x00000002u);
}

} // namespace
} // namespace control::test
