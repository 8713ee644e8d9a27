/*
 * Checks the wait dialog through its handle, CWaitDialog, against a desktop that records what
 * appears on screen. Open takes the animation kind, the texts and whether there is a progress bar,
 * and either makes the window at once or leaves that to Show. The setters, the close request and
 * the click test are then called, and the results are read from the dialog's controls, from their
 * histories and from the desktop's record. That record starts with the line for the shown window,
 * so tests of later changes skip its first entry.
 */
#include "views/WaitDialog.h"

#include "phone/StringTable.h"
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/ui/AnimateCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "views/ViewResources.h"

#include <gtest/gtest.h>

namespace {

using views::CWaitDialog;
using Display = CWaitDialog::Display;
using ProgressBar = CWaitDialog::ProgressBar;
using Lines = std::vector<std::u16string>;

class WaitDialogTest : public ::testing::Test {
protected:
    // The owner is given its place before a dialog opens, because the dialog is centred on it when
    // it is made.
    void SetUp() override
    {
        owner.MoveWindow(100, 50, 800, 600);
        owner.create();
    }

    // Failures are collected here instead of failing the test directly. The vector is declared
    // before the desktop, whose callback writes to it.
    std::vector<std::u16string> failures;
    desktop::ScriptedDesktop desktop{[this](const std::u16string& failure) { failures.push_back(failure); }};
    ui::PlacedWindow owner; // centred on: its middle is 500,350
};

// One layout: what Open is asked for and the rectangles expected from it. The window is in screen
// coordinates, the body and the bar are relative to the dialog.
struct GeometryCase {
    const char* name;
    com::LONG kind;
    ProgressBar progress;
    ui::RECT window;
    ui::RECT body;
    ui::RECT bar;
};

// The full window is 321 by 132. Leaving out the animation takes off 41 and the bar 13, giving
// heights of 91, 119 and 78. Centring halves with integer division: 500 - 321/2 = 340 for the left
// edge, and 350 - 119/2 = 291 for the top without the bar.
TEST_F(WaitDialogTest, WhatIsLeftOutIsHiddenAndTheWindowShrinksByItsHeight)
{
    // The animation is 41 pixels high as the template has it, the bar 13.
    const GeometryCase cases[] = {
        {"animation and bar", CWaitDialog::animateRead, ProgressBar::shown, {340, 284, 661, 416}, {11, 75, 311, 101},
         {11, 107, 311, 120}},
        {"bar only", CWaitDialog::noAnimation, ProgressBar::shown, {340, 305, 661, 396}, {11, 34, 311, 60},
         {11, 66, 311, 79}},
        {"animation only", CWaitDialog::animateWrite, ProgressBar::hidden, {340, 291, 661, 410}, {11, 75, 311, 101},
         {11, 107, 311, 120}},
        {"neither", CWaitDialog::noAnimation, ProgressBar::hidden, {340, 311, 661, 389}, {11, 34, 311, 60},
         {11, 107, 311, 120}},
    };
    // Without the animation the body moves up by 41, from 75 to 34, and a shown bar from 107 to
    // 66. A hidden bar is not moved and stays at 107, and the heading, above the animation, never
    // moves.
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        CWaitDialog wait(desktop, owner.hwnd());
        wait.Open(c.kind, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING, phone::IDS_WAIT_COPYING_FROM_PHONE,
                  Display::now, c.progress);
        // Display::now makes the window inside Open, so the dialog exists here.
        const views::CAnimDialog& dialog = *wait.dialog();
        EXPECT_EQ(dialog.windowRect(), c.window);
        EXPECT_EQ(dialog.GetDlgItem(views::IDC_WAIT_HEADING)->windowRect(), (ui::RECT{11, 11, 311, 24}));
        EXPECT_EQ(dialog.GetDlgItem(views::IDC_WAIT_BODY)->windowRect(), c.body);
        EXPECT_EQ(dialog.GetDlgItem(views::IDC_WAIT_PROGRESS)->windowRect(), c.bar);
        EXPECT_EQ(dialog.GetDlgItem(views::IDC_WAIT_ANIMATION)->IsWindowVisible(), c.kind != CWaitDialog::noAnimation);
        EXPECT_EQ(dialog.GetDlgItem(views::IDC_WAIT_PROGRESS)->IsWindowVisible(), c.progress == ProgressBar::shown);
    }
}

TEST_F(WaitDialogTest, TheExplorationsDialogAppearsWithItsTextsAndGoes)
{
    {
        // The inner block ends the handle's life, and its destructor closes the window; that gives
        // the second line of the record.
        CWaitDialog wait(desktop, owner.hwnd());
        wait.Open(CWaitDialog::animateRead, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING,
                  phone::IDS_WAIT_EXPLORING, Display::now, ProgressBar::hidden);
    }
    // The hidden bar is still listed. Its range 0..100 is the control's default, since the dialog
    // sends no range to a bar it does not show.
    EXPECT_EQ(desktop.record(),
              (Lines{u"window 246 \"HARL KIV Explorer\" shown at 340,291 321x119\n"
                     u"  251 static \"Please Wait...\"\n"
                     u"  253 animation 248 playing\n"
                     u"  252 static \"Retrieving directory and file information from the phone's embedded file "
                     u"system.  This may take several seconds.\"\n"
                     u"  268 progress 0..100 at 0 hidden\n",
                     u"window 246 \"HARL KIV Explorer\" closed"}));
    EXPECT_TRUE(failures.empty());
}

// One animation kind, the clip resource it selects and the calls the animation control should have
// seen.
struct KindCase {
    com::LONG kind;
    com::UINT clip; // 0: none
    Lines history;  // of the animation control
};

TEST_F(WaitDialogTest, EachAnimationKindLoopsItsClip)
{
    // Kinds 0, 1 and 2 have a short clip each and 4 has none. Other values, negative ones
    // included, fall back to clip 247, which plays frames 0 to 16.
    const KindCase cases[] = {
        {0, 248, {u"open 248", u"play 0..2 repeating"}},
        {1, 250, {u"open 250", u"play 0..2 repeating"}},
        {2, 249, {u"open 249", u"play 0..2 repeating"}},
        {4, 0, {u"hidden"}},
        {3, 247, {u"open 247", u"play 0..16 repeating"}}, // any kind but the four plays the long clip
        {-1, 247, {u"open 247", u"play 0..16 repeating"}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // The choice of clip is a static function and can be checked before there is a dialog.
        EXPECT_EQ(CWaitDialog::animationResource(c.kind), c.clip);
        CWaitDialog wait(desktop, owner.hwnd());
        wait.Open(c.kind, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING, phone::IDS_WAIT_RESETTING, Display::now,
                  ProgressBar::hidden);
        const auto& animation = *wait.dialog()->item<ui::AnimateCtrl>(views::IDC_WAIT_ANIMATION);
        EXPECT_EQ(animation.history(), c.history);
        // Without a clip the control is just hidden, and there are no dimensions to check.
        if (c.clip == 0) {
            EXPECT_EQ(animation.clip(), nullptr);
            continue;
        }
        ASSERT_NE(animation.clip(), nullptr);
        EXPECT_EQ(animation.clip()->width, 260);
        EXPECT_EQ(animation.clip()->height, 40);
        EXPECT_EQ(animation.clip()->framesPerSecond, 10);
    }
}

TEST_F(WaitDialogTest, ProgressFollowsTotalAndPositionOnlyWhileTheBarIsShown)
{
    CWaitDialog wait(desktop, owner.hwnd());
    wait.Open(CWaitDialog::animateRead, phone::IDS_WAIT_TITLE, u"report.txt", phone::IDS_WAIT_COPYING_FROM_PHONE,
              Display::now, ProgressBar::shown);
    // Positions are absolute, not steps. This one leaves no trace in the changes below, which
    // start with the range 0..1000.
    wait.SetProgressPosition(500); // the total is still 0: the bar stays empty
    wait.SetProgressTotal(1000);
    wait.SetProgressPosition(250);
    wait.SetProgressPosition(1000);
    // Position 1000 belonged to the old total, so a new range is followed by position 0; one call
    // thus makes two entries in the record.
    wait.SetProgressTotal(2000); // a new total starts the bar again
    EXPECT_EQ(wait.dialog()->progressTotal(), 2000u);
    // Held in one variable so that both iterators below come from the same vector.
    const Lines record = desktop.record();
    const Lines changes(record.begin() + 1, record.end());
    EXPECT_EQ(changes, (Lines{u"window 246 \"HARL KIV Explorer\": 268 range 0..1000",
                              u"window 246 \"HARL KIV Explorer\": 268 position 250",
                              u"window 246 \"HARL KIV Explorer\": 268 position 1000",
                              u"window 246 \"HARL KIV Explorer\": 268 range 0..2000",
                              u"window 246 \"HARL KIV Explorer\": 268 position 0"}));
    // The range set while the window was being made is in the control's history but not among the
    // desktop's changes.
    EXPECT_EQ(wait.dialog()->progressBar()->history().front(), u"range 0..0"); // set when the window was made

    // With the bar hidden the total is still remembered, but neither the range nor the position
    // reaches the control, whose history holds just the hiding.
    CWaitDialog withoutBar(desktop, owner.hwnd());
    withoutBar.Open(CWaitDialog::animateRead, phone::IDS_WAIT_TITLE, u"report.txt",
                    phone::IDS_WAIT_COPYING_FROM_PHONE, Display::now, ProgressBar::hidden);
    withoutBar.SetProgressTotal(1000);
    withoutBar.SetProgressPosition(250);
    EXPECT_EQ(withoutBar.dialog()->progressTotal(), 1000u);
    EXPECT_EQ(withoutBar.dialog()->progressBar()->history(), (Lines{u"hidden"}));
}

TEST_F(WaitDialogTest, TextsChangeOnScreenWhileTheDialogExists)
{
    CWaitDialog wait(desktop, owner.hwnd());
    wait.Open(CWaitDialog::animateWrite, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING,
              phone::IDS_WAIT_WRITING_TO_PHONE, Display::now, ProgressBar::hidden);
    // A heading can be given as text or as a string id, and so can be a file's name; the body is
    // set here by id. Both go to the screen at once, without pumping messages.
    wait.SetHeading(u"a.bin");
    wait.SetBody(phone::IDS_WAIT_SETTING_ATTRIBUTES);
    EXPECT_EQ(wait.heading(), u"a.bin");
    const Lines record = desktop.record();
    const Lines changes(record.begin() + 1, record.end());
    EXPECT_EQ(changes, (Lines{u"window 246 \"HARL KIV Explorer\": 251 text \"a.bin\"",
                              u"window 246 \"HARL KIV Explorer\": 252 text \"Setting the file attributes for the "
                              u"file.\""}));
}

TEST_F(WaitDialogTest, WithoutItsWindowTheHandleDoesNothingUntilShown)
{
    // Display::later keeps the texts given to Open but makes no window.
    CWaitDialog wait(desktop, owner.hwnd());
    wait.Open(CWaitDialog::animateDeleteTree, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING,
              phone::IDS_WAIT_DELETING_TREE, Display::later, ProgressBar::shown);
    // Calls made before there is a window are dropped, not saved up: after Show the heading is the
    // "Please Wait..." from Open, not "ignored". Closing what was never shown is allowed and does
    // not prevent a later Show.
    wait.SetHeading(u"ignored");
    wait.SetBody(phone::IDS_WAIT_RESETTING);
    wait.SetProgressTotal(10);
    wait.SetProgressPosition(5);
    wait.CloseRequest();
    wait.Close();
    EXPECT_EQ(wait.dialog(), nullptr);
    EXPECT_TRUE(desktop.shown().empty());

    wait.Show();
    ASSERT_NE(wait.dialog(), nullptr);
    EXPECT_EQ(wait.dialog()->GetDlgItemText(views::IDC_WAIT_HEADING), u"Please Wait...");
    EXPECT_EQ(wait.dialog()->GetDlgItemText(views::IDC_WAIT_BODY),
              u"Deleting directory and all of its contents on the phone's file system.");
    wait.Show(); // a second show gives the focus to the one window
    EXPECT_EQ(win::GetFocus(), wait.dialog()->hwnd());
    wait.Close();
    // Once closed, the handle accepts calls and ignores them again, as before the first Show.
    wait.SetHeading(u"after the end");
    // The second Show adds no entry, because it reuses the window.
    EXPECT_EQ(desktop.shown().size(), 2u); // shown, closed
    EXPECT_EQ(desktop.shown()[1].kind, desktop::Shown::Kind::windowDestroyed);
}

TEST_F(WaitDialogTest, ACloseRequestHidesTheWindowWhenTheThreadPumps)
{
    CWaitDialog wait(desktop, owner.hwnd());
    wait.Open(CWaitDialog::animateRead, phone::IDS_WAIT_TITLE, u"x.bin", phone::IDS_WAIT_OPENING, Display::now,
              ProgressBar::hidden);
    // The request just posts a message, so the window stays visible until this thread handles its
    // queue.
    wait.CloseRequest();
    EXPECT_TRUE(wait.dialog()->IsWindowVisible());
    win::pumpPending();
    EXPECT_FALSE(wait.dialog()->IsWindowVisible());
    // The request hides the window but does not destroy it; Close does that, so the record reads
    // shown, hidden, closed.
    wait.Close();
    win::pumpPending(); // Close's own close message finds no window
    EXPECT_EQ(desktop.record().back(), u"window 246 \"HARL KIV Explorer\" closed");
    EXPECT_EQ(desktop.record()[1], u"window 246 \"HARL KIV Explorer\": hidden");
}

TEST_F(WaitDialogTest, WithoutAnOwnerTheDialogStaysWhereItsTemplatePutsIt)
{
    // Leaving out the bar moves the top edge down by 13 and keeps the bottom at 132. With no owner
    // there is no centring afterwards, so that position stays.
    CWaitDialog orphan(desktop);
    orphan.Open(CWaitDialog::animateRead, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING, phone::IDS_WAIT_EXPLORING,
                Display::now, ProgressBar::hidden);
    EXPECT_EQ(orphan.dialog()->windowRect(), (ui::RECT{0, 13, 321, 132})); // its top moved down by the bar

    // The owner's window is destroyed between making the handle and opening the dialog. A handle
    // without a window counts as no owner, so the dialog opens uncentred, its top at 41 + 13 = 54.
    auto gone = std::make_unique<ui::PlacedWindow>();
    gone->create();
    CWaitDialog late(desktop, gone->hwnd());
    gone.reset();
    late.Open(CWaitDialog::noAnimation, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING, phone::IDS_WAIT_EXPLORING,
              Display::now, ProgressBar::hidden);
    ASSERT_NE(late.dialog(), nullptr);
    EXPECT_EQ(late.dialog()->windowRect(), (ui::RECT{0, 54, 321, 132}));
}


// One click: taken is what takesClick should return, cancels whether a cancel is requested
// afterwards. The two differ for a press, which the dialog takes without acting on it.
struct CancelClickCase {
    const char* name;
    win::UINT message;
    bool onTheButton;
    bool taken;
    bool cancels;
};

// Of the clicks the wait drops, only the left button on the Cancel button is the dialog's: its release
// presses the button, once; the button then says so and cannot be pressed again.
TEST_F(WaitDialogTest, OnlyALeftClickOnTheCancelButtonIsTakenAndItsReleasePressesIt)
{
    const CancelClickCase cases[] = {
        {"release on the button", win::WM_LBUTTONUP, true, true, true},
        {"press on the button", win::WM_LBUTTONDOWN, true, true, false},
        {"release beside the button", win::WM_LBUTTONUP, false, false, false},
        {"right button on the button", win::WM_RBUTTONUP, true, false, false},
    };
    for (const CancelClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        CWaitDialog wait(desktop, owner.hwnd());
        // Cancel is offered before Open, because Open makes the window at once and the dialog made
        // without the offer has no button.
        wait.offerCancel();
        wait.Open(CWaitDialog::animateRead, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING,
                  phone::IDS_WAIT_COPYING_FROM_PHONE, Display::now, ProgressBar::shown);
        const views::CAnimDialog& dialog = *wait.dialog();
        const ui::DialogControl& button = *dialog.GetDlgItem(ui::IDCANCEL);
        EXPECT_EQ(button.GetWindowText(), u"Cancel");
        const ui::RECT rect = button.windowRect();
        // The middle of the button, or one pixel left of its edge. Both are relative to the
        // dialog, as the position in a mouse message for its window has to be.
        const win::POINT at = c.onTheButton ? win::POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}
                                            : win::POINT{rect.left - 1, rect.top};
        // The message is built by hand and passed straight to takesClick; it never goes through
        // the queue.
        const win::MSG click{dialog.hwnd(), c.message, 0,
                             win::MAKELPARAM(static_cast<win::WORD>(at.x), static_cast<win::WORD>(at.y)), 0, {}};
        EXPECT_EQ(wait.takesClick(click), c.taken);
        EXPECT_EQ(wait.cancelRequested(), c.cancels);
        EXPECT_EQ(button.GetWindowText(), c.cancels ? u"Cancelling..." : u"Cancel");
        // A disabled button is what keeps a second click from pressing it again.
        EXPECT_EQ(button.IsWindowEnabled(), c.cancels ? win::FALSE : win::TRUE);
        // A click for another window is never the dialog's.
        EXPECT_FALSE(wait.takesClick(win::MSG{owner.hwnd(), win::WM_LBUTTONUP, 0, click.lParam, 0, {}}));
    }
}

TEST_F(WaitDialogTest, WithoutCancelOfferedTheDialogHasNoButtonAndTakesNoClick)
{
    CWaitDialog wait(desktop, owner.hwnd());
    wait.Open(CWaitDialog::animateRead, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING,
              phone::IDS_WAIT_COPYING_FROM_PHONE, Display::now, ProgressBar::shown);
    // The plain template is used when cancel is not offered, so there is no button to find,
    // cancel() is null and even a left release on the dialog's own window is not taken.
    EXPECT_EQ(wait.dialog()->templateId(), views::IDD_ANIM_DIALOG);
    EXPECT_EQ(wait.dialog()->GetDlgItem(ui::IDCANCEL), nullptr);
    EXPECT_EQ(wait.cancel(), nullptr);
    EXPECT_FALSE(wait.takesClick(win::MSG{wait.dialog()->hwnd(), win::WM_LBUTTONUP, 0, 0, 0, {}}));
}

} // namespace
