/*
 * Checks how the control gets hold of a phone through StartupEx and lets go of it through
 * Shutdown, and what Explore does when no start-up is in effect. An emulated phone stands at the
 * other end: tests change its options or add faults before the start-up, then read its call log,
 * the two views and the messages sent to the host. Options and faults have to be set first,
 * because the start-up is what meets them. Where only Explore is of interest, the call log is
 * cleared after the start-up or shutdown, since those make calls of their own.
 */
#include "ControlFixture.h"

#include "platform/win/Messages.h"

namespace control::test {
namespace {

using emulator::FaultRule;
using emulator::Presence;

// The comparison is exact, so an extra, missing or reordered call fails the test. The answers to
// IsExtendedFileSystem show up as link support in both views.
TEST_F(ControlTest, StartupObtainsBothSetsAndReadsTheStartupValues)
{
    EXPECT_TRUE(startup());
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "device.GetFileSystemObject(14, 0)",
                           "device.GetFileSystemObject(20, 0)",
                           // asked of the current set, the primary one
                           "fs14.IsExtendedFileSystem()",
                           "device.GetFileSystemObject(18, 0)",
                           "device.GetFileSystemObject(19, 0)",
                           "device.ReadStartupValueB()",
                           "device.ReadStartupValueA()",
                           "fs14.IsExtendedFileSystem()",
                       }));
    EXPECT_TRUE(control->tree().linksSupported());
    EXPECT_TRUE(control->list().linksSupported());
    EXPECT_GE(site->invalidations, 1);
}

// Breaks the sequence of the test above at one place per case and expects StartupEx to return
// false. The failure is an ordinary result, whichever step it comes from.
TEST_F(ControlTest, StartupFailsAtEachStep)
{
    struct Case {
        const char* what;
        std::function<void(emulator::PhoneEmulator&)> arrange;
    };
    const Case cases[] = {
        {"no primary file system",
         [](emulator::PhoneEmulator& phone) {
             auto options = phone.options();
             options.primary.presence = Presence::Absent;
             phone.setOptions(options);
         }},
        {"no alternate file system",
         [](emulator::PhoneEmulator& phone) {
             auto options = phone.options();
             options.alternate.presence = Presence::Absent;
             phone.setOptions(options);
         }},
        {"startup value B refused",
         [](emulator::PhoneEmulator& phone) { phone.faults().add(FaultRule{.method = "ReadStartupValueB"}); }},
        {"startup value A refused",
         [](emulator::PhoneEmulator& phone) { phone.faults().add(FaultRule{.method = "ReadStartupValueA"}); }},
        {"utility object refused",
         [](emulator::PhoneEmulator& phone) {
             // Lets two calls through, those for 14 and 20, and fails the third, which asks for
             // 18.
             phone.faults().add(FaultRule{.method = "GetFileSystemObject", .after = 2});
         }},
    };
    for (const Case& c : cases) {
        // A new phone and a new control per case, so a fault or a half-finished start-up cannot
        // influence the next one.
        emulator::PhoneEmulator phone;
        c.arrange(phone);
        const com::ComPtr<CKIVExpCtl> fresh = com::make<CKIVExpCtl>();
        fresh->SetClientSite(site.get());
        ASSERT_NE(fresh->CreateControl(), nullptr);
        EXPECT_FALSE(fresh->StartupEx(phone.phoneObject().get())) << c.what;
        // The site belongs to the fixture and is shared by the cases, so the control is detached
        // before it is released.
        fresh->SetClientSite(nullptr);
    }
}

TEST_F(ControlTest, StartupWithAnObjectThatIsNoPhoneFailsAndExploreThenDoesNothing)
{
    // A site object serves as a COM object that is valid but offers nothing of a phone.
    const com::ComPtr<TestSite> notAPhone = com::make<TestSite>(desktop);
    EXPECT_FALSE(call(u"StartupEx", {com::Variant(static_cast<com::IUnknown*>(notAPhone.get()))}).asBool());
    call(u"Explore", {com::Variant(u"")});
    EXPECT_EQ(control->tree().GetCount(), 0u);
    EXPECT_EQ(control->list().GetItemCount(), 0);
    EXPECT_TRUE(calls().empty());
}

// Without a start-up in effect the control holds no phone to walk: the views stay empty, the phone is
// not asked and no wait dialog comes up, and the host is told why.
TEST_F(ControlTest, ExploreWithoutASuccessfulStartupLeavesTheViewsEmptyAndSaysWhy)
{
    // `before` brings a new control into one of the states without a start-up in effect. `columns`
    // tells these states apart: the headings appear with the first successful start-up and outlast
    // a shutdown, hence 9 for the last case and 0 for the others.
    struct Case {
        const char* what;
        bool alternate;                       // the phone has its alternate file system
        std::function<void(CKIVExpCtl&, emulator::PhoneEmulator&)> before;
        int columns;                          // the list's headings afterwards
    };
    // Hides the fixture's startup(), which works on the fixture's own control and phone; the cases
    // here bring theirs.
    const auto startup = [](CKIVExpCtl& control, emulator::PhoneEmulator& phone) {
        return control.StartupEx(phone.phoneObject().get());
    };
    const Case cases[] = {
        {"never started", true, [](CKIVExpCtl&, emulator::PhoneEmulator&) {}, 0},
        {"start-up failed", false,
         [&](CKIVExpCtl& control, emulator::PhoneEmulator& phone) { EXPECT_FALSE(startup(control, phone)); }, 0},
        {"shut down", true,
         [&](CKIVExpCtl& control, emulator::PhoneEmulator& phone) {
             EXPECT_TRUE(startup(control, phone));
             control.Shutdown(0);
         },
         9},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        emulator::PhoneEmulator fresh;
        // Gives a walk something to find, so an empty tree means that no walk took place.
        ASSERT_EQ(fresh.fileSystem().makeDirectory(u"abc"), emulator::FsError::None);
        auto options = fresh.options();
        options.alternate.presence = test.alternate ? emulator::Presence::Present : emulator::Presence::Absent;
        fresh.setOptions(options);
        // A sink of its own keeps this control's messages apart from those of the fixture's
        // control.
        const com::ComPtr<EventSink> events = com::make<EventSink>();
        com::DWORD freshCookie = 0;
        const com::ComPtr<CKIVExpCtl> explorer = embedControl(site, events, freshCookie);
        test.before(*explorer, fresh);
        // The log and the events are cleared only after `before`, whose start-up and shutdown
        // leave entries in them. The desktop is shared by the cases, so its record is compared
        // with a count taken here.
        fresh.callLog().clear();
        const std::size_t shownBefore = desktop.shown().size();
        events->events.clear();

        // Preset to a failure, so S_OK can only come from the call. To the host, Explore without a
        // phone is no COM error; the reason arrives as a debug message.
        com::HRESULT outcome = com::E_FAIL;
        callMember(*explorer, u"Explore", {com::Variant(u"")}, com::DISPATCH_METHOD, outcome);
        EXPECT_EQ(outcome, com::S_OK);
        EXPECT_EQ(explorer->tree().GetCount(), 0u);
        EXPECT_EQ(explorer->list().GetItemCount(), 0);
        EXPECT_EQ(explorer->list().GetColumnCount(), test.columns);
        EXPECT_EQ(explorer->records().count(), 0u);
        EXPECT_EQ(events->debugMessages(),
            (std::vector<std::string>{"Explore needs a successful StartupEx; nothing was explored."}));
        EXPECT_TRUE(fresh.callLog().calls().empty());
        EXPECT_EQ(desktop.shown().size(), shownBefore); // no wait dialog
        explorer->SetClientSite(nullptr);
    }
}

// A phone without its alternate file system fails the start-up; once the phone has it, the next start-up
// and walk give what a person needs: headings, rows that answer a click, and drags that can read the phone.
TEST_F(ControlTest, AFailedStartupLeavesTheControlReadyForTheNextOne)
{
    addDirectory(u"abc");
    addFile(u"top.txt");
    auto options = phone.options();
    options.alternate.presence = emulator::Presence::Absent;
    phone.setOptions(options);
    EXPECT_FALSE(startup());
    call(u"Explore", {com::Variant(u"")});
    EXPECT_EQ(control->tree().GetCount(), 0u);

    // The phone gets its alternate file system back, and no Shutdown is needed between the failed
    // start-up and the next.
    options.alternate.presence = emulator::Presence::Present;
    phone.setOptions(options);
    startAndExplore();
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"/", "  abc"}));
    EXPECT_EQ(listNames(), (std::vector<std::string>{"abc", "top.txt"}));
    EXPECT_EQ(control->list().GetColumnCount(), 9);
    EXPECT_EQ(control->list().GetColumn(0)->heading, u"Name");
    const win::POINT row = listRowPoint(control->list(), u"abc");
    win::SendMessageW(control->list().hwnd(), win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(
        static_cast<win::WORD>(row.x), static_cast<win::WORD>(row.y)));
    // The click must select without disturbing the rows: both are still there, and the first
    // selected one is row 0, where abc stands.
    EXPECT_EQ(listNames().size(), 2u);
    EXPECT_EQ(control->list().GetNextItem(-1, ui::LVNI_SELECTED), 0);
    EXPECT_EQ(control->dragSource().fileSystem(), control->currentFileSystem());
    // The comparison above would also hold if both were null; this rules that out.
    EXPECT_TRUE(control->dragSource().fileSystem());
}

// A missing extension is no reason to fail: the start-up succeeds and only link support is off.
TEST_F(ControlTest, StartupWithoutExtensionLeavesLinksUnsupported)
{
    auto options = phone.options();
    options.primary.extended = false;
    options.alternate.extended = false;
    phone.setOptions(options);
    EXPECT_TRUE(startup());
    EXPECT_FALSE(control->tree().linksSupported());
}

TEST_F(ControlTest, ShutdownReleasesThePhoneAndEmptiesTheViews)
{
    addDirectory(u"abc");
    startAndExplore();
    // Two lines, the root and abc, so the empty tree after Shutdown is a real change.
    ASSERT_EQ(treeLines().size(), 2u);
    call(u"Shutdown", {com::Variant(com::LONG{1})});
    EXPECT_EQ(control->tree().GetCount(), 0u);
    EXPECT_EQ(control->records().count(), 0u);
    EXPECT_FALSE(control->phoneDevice());
    EXPECT_FALSE(control->currentFileSystem());
    // Cleared after Shutdown, so that the check below counts only calls made by Explore.
    phone.callLog().clear();
    call(u"Explore", {com::Variant(u"")});
    EXPECT_TRUE(calls().empty()); // nothing left to call
}

// Goes through three shutdowns with the offline flag set: phone gone, phone ready and answered
// Yes, phone ready and answered No. The flag is cleared in all three, so an old offline state is
// not carried into the next start-up.
TEST_F(ControlTest, ShutdownOffersTheResetOnlyWhenTheControlTookThePhoneOfflineAndThePhoneIsReady)
{
    startAndExplore();
    control->setOfflineByControl(true);
    call(u"Shutdown", {com::Variant(com::LONG{0})}); // the host says the phone is gone: no question
    EXPECT_TRUE(desktop.messageBoxes().empty());
    EXPECT_FALSE(control->offlineByControl());

    // Shutdown released the phone, so a new start-up is needed before the next round, and the flag
    // is set again after it.
    ASSERT_TRUE(startup());
    control->setOfflineByControl(true);
    desktop.answerMessageBox(ui::IDYES,
        u"HARL KIV Explorer previously set the phone to an offline mode while performing a file system operation."
        u"  Do you wish to reset the phone at this time?");
    call(u"Shutdown", {com::Variant(com::LONG{1})});
    EXPECT_EQ(phone.resetCount(), 1u);
    EXPECT_EQ(desktop.messageBoxes().back().flags, ui::MB_YESNO | ui::MB_ICONQUESTION);
    EXPECT_FALSE(control->offlineByControl());

    ASSERT_TRUE(startup());
    control->setOfflineByControl(true);
    desktop.answerMessageBox(ui::IDNO);
    call(u"Shutdown", {com::Variant(com::LONG{1})});
    // The count runs on from the round before: it is still 1, so No caused no second reset.
    EXPECT_EQ(phone.resetCount(), 1u);
    EXPECT_FALSE(control->offlineByControl());
}

} // namespace
} // namespace control::test
