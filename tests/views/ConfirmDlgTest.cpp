/*
 * Runs the overwrite question against a scripted desktop instead of a real screen. A test first
 * queues the actions that will answer the dialog, then sets up a CConfirmDlg and calls DoModal,
 * which plays them and returns the result. What was shown can be read from the desktop's record,
 * and the state of the box from the dialog. Script failures go to a list that two of the tests
 * expect to be empty.
 */
#include "views/ConfirmDlg.h"

#include "platform/desktop/ScriptedDesktop.h"
#include "platform/ui/MessageBox.h"
#include "views/ViewResources.h"

#include <gtest/gtest.h>

namespace {

using desktop::DialogAction;

class ConfirmDlgTest : public ::testing::Test {
protected:
    // Must stay above desktop, whose callback writes to it.
    std::vector<std::u16string> failures;
    desktop::ScriptedDesktop desktop{[this](const std::u16string& failure) { failures.push_back(failure); }};
};

TEST_F(ConfirmDlgTest, AsksAboutTheFileWithAnUntickedBoxAndTheWarningIcon)
{
    // Queued before DoModal, which takes its answer from here.
    desktop.answerDialog(views::IDD_CONFIRM, {DialogAction::ok()});
    views::CConfirmDlg confirm(desktop);
    confirm.SetFile(u"C:\\data\\x.bin");
    EXPECT_EQ(confirm.message(), u"C:\\data\\x.bin already exists. Do you want to replace it?");
    EXPECT_EQ(confirm.DoModal(), ui::IDOK);
    EXPECT_EQ(confirm.alwaysOverwrite(), win::FALSE);
    EXPECT_EQ(desktop.record(), (std::vector<std::u16string>{
                                    u"dialog 285 \"Select Save Location and File\" -> OK\n"
                                    u"  256 icon warning\n"
                                    u"  255 static \"C:\\data\\x.bin already exists. Do you want to replace it?\"\n"
                                    u"  254 check box \"Always overwrite. Don't ask me again\" unchecked focused\n"
                                    u"  1 button \"&YES\"\n"
                                    u"  2 button \"&NO\"\n"}));
    EXPECT_TRUE(failures.empty());
}

struct Answer {
    const char* name;
    std::vector<DialogAction> actions;
    int result;
    win::BOOL alwaysOverwrite;
};

TEST_F(ConfirmDlgTest, YesKeepsTheBoxAndEveryOtherAnswerIsNo)
{
    // Buttons are named with or without the ampersand of their label, and the box by label or by
    // identifier. Escape and the close box must give the same result as NO.
    const Answer answers[] = {
        {"yes", {DialogAction::click(u"YES")}, ui::IDOK, win::FALSE},
        {"ticked, yes", {DialogAction::click(u"Always overwrite. Don't ask me again"), DialogAction::ok()}, ui::IDOK,
         win::TRUE},
        // The box is read back only with YES.
        {"ticked, no", {DialogAction::click(views::IDC_ALWAYS_OVERWRITE), DialogAction::click(u"&NO")}, ui::IDCANCEL,
         win::FALSE},
        {"escape", {DialogAction::escape()}, ui::IDCANCEL, win::FALSE},
        {"close box", {DialogAction::close()}, ui::IDCANCEL, win::FALSE},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.name);
        desktop.answerDialog(views::IDD_CONFIRM, answer.actions);
        // A new dialog for each row, so a tick from an earlier row can't carry over.
        views::CConfirmDlg confirm(desktop);
        confirm.SetFile(u"nv/data.bin");
        EXPECT_EQ(confirm.DoModal(), answer.result);
        EXPECT_EQ(confirm.alwaysOverwrite(), answer.alwaysOverwrite);
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(ConfirmDlgTest, TheBoxStartsAsTheCallerSetsItOnATemplateOfItsOwnSize)
{
    // One click toggles the box: it begins ticked here, so the result is FALSE, the reverse of the
    // "ticked, yes" row above.
    desktop.answerDialog(views::IDD_CONFIRM, {DialogAction::click(views::IDC_ALWAYS_OVERWRITE), DialogAction::ok()});
    views::CConfirmDlg confirm(desktop);
    confirm.setAlwaysOverwrite(win::TRUE);
    EXPECT_EQ(confirm.DoModal(), ui::IDOK);
    EXPECT_EQ(confirm.alwaysOverwrite(), win::FALSE); // ticked at the start, so the click cleared it
    EXPECT_EQ(confirm.dialogTemplate().rect, ui::dialogRect(0, 0, 272, 63));
    // Larger than the template's numbers: 272 * 6 / 4 = 408, and 63 * 13 / 8 = 102.375, kept as
    // 102.
    EXPECT_EQ(confirm.windowRect(), (ui::RECT{0, 0, 408, 102}));
}

} // namespace
