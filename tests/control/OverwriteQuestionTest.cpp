// The control's overwrite question as a host asks it (IKIVExpOverwriteQuestion): the control's own dialog
// on its desktop, answered as the person answers it.
#include "ControlFixture.h"

#include "control/IKIVExpOverwriteQuestion.h"
#include "platform/com/Bstr.h"
#include "views/ViewResources.h"

namespace control::test {
namespace {

using desktop::DialogAction;

class OverwriteQuestionTest : public ControlTest {
protected:
    // Gets the interface from the control as a host would, so a control that does not offer it
    // shows up as a failed expectation and E_NOINTERFACE instead of a null call.
    com::HRESULT ask(const com::Bstr& name, com::BOOL* always)
    {
        const com::ComPtr<IKIVExpOverwriteQuestion> question = control.as<IKIVExpOverwriteQuestion>();
        EXPECT_TRUE(question);
        return question ? question->AskOverwrite(name.get(), always) : com::E_NOINTERFACE;
    }
};

TEST_F(OverwriteQuestionTest, AsksAboutTheNamedFileOnTheControlsDesktop)
{
    // The answer is prepared before the question, because AskOverwrite returns only after the
    // dialog has been closed.
    desktop.answerDialog(views::IDD_CONFIRM, {DialogAction::click(u"&NO")});
    // Neither 0 nor 1, so the checks can tell that the call itself wrote the value.
    com::BOOL always = 7;
    EXPECT_EQ(ask(com::Bstr(u"/home/pat/Desktop/a.txt"), &always), com::S_FALSE);
    EXPECT_EQ(always, 0);
    // The &NO button has id 2, the standard Cancel id, which is why the record says that the
    // dialog ended with Cancel.
    EXPECT_EQ(desktop.record(), (std::vector<std::u16string>{
                                    u"dialog 285 \"Select Save Location and File\" -> Cancel\n"
                                    u"  256 icon warning\n"
                                    u"  255 static \"/home/pat/Desktop/a.txt already exists. Do you want to replace it?\"\n"
                                    u"  254 check box \"Always overwrite. Don't ask me again\" unchecked focused\n"
                                    u"  1 button \"&YES\"\n"
                                    u"  2 button \"&NO\"\n"}));
}

TEST_F(OverwriteQuestionTest, OnlyYesReplacesAndTellsWhetherTheBoxWasTicked)
{
    struct Case {
        const char* name;
        std::vector<DialogAction> actions;
        com::HRESULT answer;
        com::BOOL alwaysOverwrite;
    };
    // S_OK means replace and S_FALSE means keep the file; Escape and the close box count as No.
    const Case cases[] = {
        {"yes", {DialogAction::click(u"&YES")}, com::S_OK, 0},
        {"ticked, yes", {DialogAction::click(views::IDC_ALWAYS_OVERWRITE), DialogAction::click(u"&YES")}, com::S_OK, 1},
        // The tick counts only with Yes.
        {"ticked, no", {DialogAction::click(views::IDC_ALWAYS_OVERWRITE), DialogAction::click(u"&NO")}, com::S_FALSE, 0},
        {"escape", {DialogAction::escape()}, com::S_FALSE, 0},
        {"close box", {DialogAction::close()}, com::S_FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.answerDialog(views::IDD_CONFIRM, c.actions);
        com::BOOL always = 7;
        EXPECT_EQ(ask(com::Bstr(u"b.bin"), &always), c.answer);
        EXPECT_EQ(always, c.alwaysOverwrite);
    }
    // Every pass brought up its dialog. The second one ended with the box ticked and Yes, yet the
    // third was asked again, so the control only reports the tick and leaves it to the host to
    // remember it.
    EXPECT_EQ(desktop.record().size(), std::size(cases));
}

TEST_F(OverwriteQuestionTest, WithoutAFileOrAPlaceForTheTickNothingIsAsked)
{
    com::BOOL always = 7;
    EXPECT_EQ(ask(com::Bstr(), &always), com::E_INVALIDARG);
    // The flag is cleared even when the call is refused, so a host that looks only at the flag
    // never reads a stale yes.
    EXPECT_EQ(always, 0);
    // An empty name is refused just like a null one.
    EXPECT_EQ(ask(com::Bstr(u""), &always), com::E_INVALIDARG);
    // The name is valid here, so the error can come only from the missing place for the tick.
    EXPECT_EQ(ask(com::Bstr(u"a.txt"), nullptr), com::E_POINTER);
    EXPECT_TRUE(desktop.record().empty());
}

} // namespace
} // namespace control::test
