/*
 * Drives real dialog code through a ScriptedDesktop that plays queued answers in place of a
 * person. A test queues a script of steps for a dialog id, then calls DoModal, which runs the
 * steps against the controls and returns once the dialog ends. What was shown is read back as text
 * from the desktop's record, and whatever a script got wrong arrives in the fixture's failures.
 * The last tests watch the wait cursor, which is recorded only after the desktop is told to follow
 * it.
 */
#include "ui/SampleDialog.h"

#include "platform/desktop/ScriptedDesktop.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/WaitCursor.h"
#include "platform/win/WaitCursor.h"

#include <gtest/gtest.h>

namespace {

using desktop::DialogAction;
using uitest::SampleDialog;

class ScriptedDesktopDialogTest : public ::testing::Test {
protected:
    // Declared before desktop because the desktop's callback writes into it: members are destroyed
    // in reverse order, so the list outlives the callback.
    std::vector<std::u16string> failures;
    desktop::ScriptedDesktop desktop{[this](const std::u16string& failure) { failures.push_back(failure); }};
};

TEST_F(ScriptedDesktopDialogTest, ModalDialogIsDrivenThroughItsControlsUntilOkIsAccepted)
{
    // Answers must be queued before DoModal, which does not return until the dialog ends. The
    // first OK makes the handler show a message box, which takes the next queued answer, and the
    // remaining steps then go on in the same dialog. Labels match without their ampersand, and a
    // label's text reaches the edit after it: "Local file:" is static 10 and fills edit 11.
    desktop
        .answerDialog(900, {DialogAction::ok(), // refused: no local file yet
                            DialogAction::typeText(u"Local file:", u"x.bin"),
                            DialogAction::typeText(u"Phone path (57 chars max)", u"/nv/x.bin"), // a group box
                            DialogAction::click(22),
                            DialogAction::pickDateTime(23, {2024, 2, 0, 29, 0, 0, 0, 0}),
                            DialogAction::click(u"Overwrite Allowed"), DialogAction::ok()})
        .answerMessageBox(ui::IDOK, u"Say which file.");
    SampleDialog dialog(desktop);
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);

    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(dialog.localFile, u"x.bin");
    EXPECT_EQ(dialog.phonePath, u"/nv/x.bin");
    EXPECT_EQ(dialog.dateOption, 2);
    EXPECT_EQ(dialog.overwrite, win::FALSE);
    // The script gave 0 as the day of the week; the picked date comes back with 4, since 29
    // February 2024 is a Thursday.
    EXPECT_EQ(dialog.date, (ui::SYSTEMTIME{2024, 2, 4, 29, 0, 0, 0, 0}));
    // Typing the local file also changes edit 13 to "/x.bin", before the script types its own path
    // there. The refused OK leaves no entry.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"init", "change 13 /", "change 11 x.bin", "change 13 /x.bin",
                                                    "change 13 /nv/x.bin", "clicked 30"}));
    // The dialog comes first, with the values it ended with; the box its OK handler showed follows.
    EXPECT_EQ(desktop.record(), (std::vector<std::u16string>{
                                    u"dialog 900 \"Write Sample\" -> OK\n"
                                    u"  10 static \"&Local file:\"\n"
                                    u"  11 edit \"x.bin\" focused\n"
                                    u"  12 group box \"Phone path (57 chars max)\"\n"
                                    u"  13 edit \"/nv/x.bin\"\n"
                                    u"  20 radio \"Use &Phone\" unchecked\n"
                                    u"  21 radio \"Use P&C\" unchecked\n"
                                    u"  22 radio \"\" checked\n"
                                    u"  23 date-time date 2024-02-29\n"
                                    u"  24 date-time time 12:00:00\n"
                                    u"  30 check box \"&Overwrite Allowed\" unchecked\n"
                                    u"  1 button \"OK\"\n"
                                    u"  2 button \"Cancel\"\n",
                                    u"message box \"Write Sample\" warning OK: Say which file. -> OK",
                                }));
    EXPECT_FALSE(win::IsWindow(dialog.hwnd()));
}

TEST_F(ScriptedDesktopDialogTest, CancelEscapeAndTheCloseBoxAllCancel)
{
    for (const DialogAction& action : {DialogAction::cancel(), DialogAction::escape(), DialogAction::close(),
                                       DialogAction::click(u"Cancel")}) {
        // Each pass queues one script and shows one new dialog, so a script left over from an
        // earlier pass would be played in the wrong one.
        desktop.answerDialog(900, {DialogAction::typeText(11, u"ignored"), action});
        SampleDialog dialog(desktop);
        EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
        EXPECT_EQ(dialog.localFile, u""); // the fields are not read back
    }
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(desktop.pendingAnswers(), 0u);
}

TEST_F(ScriptedDesktopDialogTest, DialogsOpenedByHandlersTakeTheNextAnswersDepthFirst)
{
    // The first OK opens dialog 901, which is answered No, so 900 stays open and needs its second
    // OK, which opens 901 again and gets Yes. Both 901 answers are therefore used up while the
    // script of 900 is still running.
    desktop.answerDialog(900, {DialogAction::typeText(11, u"a.bin"), DialogAction::ok(), DialogAction::ok()})
        .answerDialog(901, {DialogAction::click(u"No")})
        .answerDialog(901, {DialogAction::click(u"&Yes")});
    SampleDialog dialog(desktop);
    dialog.confirmOnOk = true;
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_TRUE(failures.empty());
    // Listed in the order of opening: 900 comes first although it closed last.
    ASSERT_EQ(desktop.shown().size(), 3u);
    EXPECT_EQ(desktop.shown()[0].dialogId, 900);
    EXPECT_EQ(desktop.shown()[0].result, ui::IDOK);
    // "No" has the id 2, the same as IDCANCEL, so the result is written as Cancel.
    EXPECT_EQ(desktop.shown()[1].describe(), u"dialog 901 \"Sure?\" -> Cancel\n"
                                             u"  40 static \"Write the file?\"\n"
                                             u"  1 button \"&Yes\" focused\n"
                                             u"  2 button \"&No\"\n");
    EXPECT_EQ(desktop.shown()[2].result, ui::IDOK);
}

// One way for a script to miss its dialog. scriptedId is the id the answer is queued for, and 0
// queues none.
struct ScriptFault {
    const char* name;
    std::vector<DialogAction> script; // for dialog 900; empty: no answer at all
    int scriptedId;
    std::u16string failure; // the first failure, up to the end of its first line
};

TEST_F(ScriptedDesktopDialogTest, ScriptsThatDoNotFitTheDialogFailWithItsFullText)
{
    // Each row must cause exactly one failure. The scripts with an impossible step therefore still
    // end in cancel: without it the dialog would also be reported as left open. In "steps after
    // the end" the cancel comes first, leaving two OK steps unused.
    const ScriptFault faults[] = {
        {"no answer", {}, 0, u"unexpected dialog 900 \"Write Sample\""},
        {"another dialog", {DialogAction::ok()}, 901, u"dialog 900 \"Write Sample\" appears, the script expects dialog 901"},
        {"no such edit", {DialogAction::typeText(99, u"x"), DialogAction::cancel()}, 900,
         u"dialog 900 \"Write Sample\": it has no edit 99"},
        {"no such label", {DialogAction::typeText(u"Remote file:", u"x"), DialogAction::cancel()}, 900,
         u"dialog 900 \"Write Sample\": it has no edit \"Remote file:\""},
        {"a label is not a button", {DialogAction::click(u"Local file:"), DialogAction::cancel()}, 900,
         u"dialog 900 \"Write Sample\": it has no button \"Local file:\""},
        {"disabled picker", {DialogAction::pickDateTime(24, {2024, 1, 0, 8, 1, 2, 3, 0}), DialogAction::cancel()}, 900,
         u"dialog 900 \"Write Sample\": the script picks 2024-01-08 01:02:03 in a picker that cannot take it: "
         u"24 date-time time 12:00:00 disabled"},
        {"steps after the end", {DialogAction::cancel(), DialogAction::ok(), DialogAction::ok()}, 900,
         u"dialog 900 \"Write Sample\" ended with Cancel before the last 2 steps of its script"},
        {"still open", {DialogAction::typeText(11, u"x")}, 900,
         u"dialog 900 \"Write Sample\" is still open at the end of its script, and is cancelled"},
    };
    for (const ScriptFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        failures.clear();
        if (fault.scriptedId)
            desktop.answerDialog(fault.scriptedId, fault.script);
        SampleDialog dialog(desktop);
        // Whatever went wrong, the dialog ends as cancelled, so the code under test takes its
        // harmless path.
        EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
        ASSERT_EQ(failures.size(), 1u);
        // The first line names the fault; the lines after it hold the dialog's text, which is
        // checked separately below.
        EXPECT_EQ(failures[0].substr(0, failures[0].find(u'\n')), fault.failure);
        EXPECT_EQ(desktop.pendingAnswers(), 0u);
    }
    // The unexpected dialog's failure shows what the dialog held.
    desktop.clearRecord();
    // Nothing is queued for this dialog, so it is unexpected and fails with its text, where edit
    // 13 still has its initial "/".
    failures.clear();
    SampleDialog dialog(desktop);
    dialog.DoModal();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(u"\n  13 edit \"/\"\n"), std::u16string::npos);
}

TEST_F(ScriptedDesktopDialogTest, WaitCursorIsRecordedWhenFollowed)
{
    const win::HCURSOR arrow = win::LoadCursorW(nullptr, win::IDC_ARROW);
    // Gives the wait cursors a known shape to go back to, the arrow that closes the record below.
    win::SetCursor(arrow);
    {
        win::WaitCursor outer;
        win::WaitCursor inner; // still the same wait
        win::SetCursor(arrow);
        inner.restore();
    }
    EXPECT_TRUE(desktop.shown().empty());
    // The first block left no trace because the cursor was not being followed yet; the same steps
    // are recorded from here on.
    desktop.followCursor();
    {
        // Four changes are expected: outer shows the wait cursor, SetCursor shows the sizing one,
        // restore brings the wait cursor back, and the end of the block returns to the arrow. The
        // nested inner adds none of its own, neither when it starts nor when it ends.
        win::WaitCursor outer;
        win::WaitCursor inner;
        win::SetCursor(win::LoadCursorW(nullptr, win::IDC_SIZEWE));
        inner.restore();
    }
    EXPECT_EQ(desktop.record(), (std::vector<std::u16string>{u"cursor wait", u"cursor size west-east", u"cursor wait",
                                                             u"cursor arrow"}));
}

TEST_F(ScriptedDesktopDialogTest, FollowingTheCursorKeepsTheListenerBeforeIt)
{
    std::vector<win::HCURSOR> heard;
    // The listener is global, so the one that was there is kept and put back at the end; this
    // lambda refers to a local vector and must not stay installed after the test.
    auto previous = win::setCursorListener([&](win::HCURSOR cursor) { heard.push_back(cursor); });
    {
        desktop::ScriptedDesktop following;
        following.followCursor();
        // Declared after following, so it ends first and its return to the old cursor is still
        // heard while the desktop listens.
        win::WaitCursor wait;
    }
    win::WaitCursor afterwards;
    EXPECT_EQ(heard.size(), 3u); // wait, back, and wait again after the desktop has gone
    win::setCursorListener(std::move(previous));
}

} // namespace
