/*
 * Exercises dialogs from the arithmetic of dialog units up to whole windows: placement, lookup of
 * templates, data exchange, radio groups, focus and text of edits, and what people may operate.
 * SampleDialog supplies fields tied to controls and a log of its handlers, while plain dialogs
 * from the question template show what reaches the desktop. The desktop keeps a record of windows
 * and their changes, which some tests compare entry by entry. Create comes first wherever a test
 * touches controls, because it also carries the fields into them.
 */
#include "ui/SampleDialog.h"

#include "platform/desktop/ScriptedDesktop.h"
#include "platform/ui/ButtonCtrl.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/EditCtrl.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/ScreenRect.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using uitest::SampleDialog;

// One call of MulDiv, value * numerator / denominator, with its answer. An expected -1 in the
// table marks failure, yet -1 can also be a true quotient, as for -1 * 1 / 1, so a caller can't
// tell the two apart by the answer alone.
struct MulDivCase {
    int value, numerator, denominator, expected;
};

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero)
{
    const MulDivCase cases[] = {
        {7, 6, 4, 11},    // 10.5
        {-7, 6, 4, -11},
        {5, 6, 4, 8},     // 7.5
        {81, 13, 8, 132}, // 131.625
        {18, 13, 8, 29},  // 29.25
        {7, 13, -8, -11},
        {1, 1, 0, -1},    // no denominator
        {INT_MAX, 2, 1, -1}, // the result does not fit
    };
    for (const MulDivCase& c : cases)
        EXPECT_EQ(ui::MulDiv(c.value, c.numerator, c.denominator), c.expected)
            << c.value << " * " << c.numerator << " / " << c.denominator;
}

TEST(DialogUnits, EdgesConvertSeparatelySoNeighboursStayNeighbours)
{
    // 7 to 207 across is 10.5 to 310.5 pixels: both edges round up and the width stays 300.
    EXPECT_EQ(ui::MapDialogRect(ui::dialogRect(7, 7, 200, 8)), (ui::RECT{11, 11, 311, 24}));
    // Across, a unit is 6/4 of a pixel, and down, 13/8: 214 gives exactly 321, and 81 gives
    // 131.625, rounded to 132.
    EXPECT_EQ(ui::MapDialogRect(ui::dialogRect(0, 0, 214, 81)), (ui::RECT{0, 0, 321, 132}));
}

class DialogTest : public ::testing::Test {
protected:
    // Declared before desktop because the callback given to it appends here; in this order the
    // vector is built first and destroyed last.
    std::vector<std::u16string> failures;
    desktop::ScriptedDesktop desktop{[this](const std::u16string& failure) { failures.push_back(failure); }};
};

TEST_F(DialogTest, PopupAndControlsArePlacedInPixelsFromTheirDialogUnits)
{
    ui::PlacedWindow owner;
    // An owner away from the screen's origin makes a forgotten offset show in the rectangles
    // below.
    owner.MoveWindow(100, 50, 800, 600);
    owner.create();
    SampleDialog dialog(desktop);
    ASSERT_TRUE(dialog.Create(owner.hwnd()));
    // The template's 10,20 to 210,140 counts from the owner's corner.
    EXPECT_EQ(dialog.windowRect(), (ui::RECT{115, 83, 415, 278}));
    // Across, 10 and 210 units are 15 and 315 pixels; down, 20 and 140 are 32.5 and 227.5, rounded
    // to 33 and 228. With the owner's 100,50 added this is 115,83 to 415,278, and the window
    // itself must stand there too.
    EXPECT_EQ(ui::screenRect(dialog.hwnd()), dialog.windowRect());
    // 70,5 to 190,17 inside the dialog; on the screen, offset by the dialog's corner.
    EXPECT_EQ(dialog.GetDlgItem(11)->windowRect(), (ui::RECT{105, 8, 285, 28}));
    // The control's own 105,8 to 285,28 plus the dialog's corner 115,83. windowRect() of a control
    // counts from its dialog, screenRect() from the screen.
    EXPECT_EQ(ui::screenRect(dialog.GetDlgItem(11)->hwnd()), (ui::RECT{220, 91, 400, 111}));
    EXPECT_EQ(win::GetParent(dialog.GetDlgItem(11)->hwnd()), dialog.hwnd());
    EXPECT_EQ(win::GetDlgItem(dialog.hwnd(), 13), dialog.GetDlgItem(13)->hwnd());
}

TEST_F(DialogTest, ATemplateIsFoundInItsModuleByItsId)
{
    ui::ResourceModule module;
    module.addDialog(uitest::sampleTemplate());
    ui::Dialog dialog(desktop, module, 900);
    EXPECT_EQ(dialog.dialogTemplate().caption, u"Write Sample");
    // The module holds template 900 alone, so the constructor itself throws for 901; no half-built
    // dialog is left to call Create on.
    EXPECT_THROW(ui::Dialog(desktop, module, 901), std::invalid_argument);
}

TEST_F(DialogTest, DataExchangeMovesFieldsIntoControlsAndBack)
{
    SampleDialog dialog(desktop);
    // Fields set before Create are what the controls show afterwards; dateOption is an index into
    // the radio group starting at 20, so 2 stands for button 22.
    dialog.localFile = u"C:\\x.bin";
    dialog.dateOption = 2;
    dialog.overwrite = win::FALSE;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetDlgItemText(11), u"C:\\x.bin");
    EXPECT_EQ(dialog.GetCheckedRadioIndex(20), 2);
    EXPECT_EQ(dialog.IsDlgButtonChecked(22), ui::BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(30), ui::BST_UNCHECKED);

    // An index of -1 unchecks the whole group, and it comes back into dateOption as -1.
    dialog.CheckRadioIndex(20, -1);
    dialog.CheckDlgButton(30, ui::BST_CHECKED);
    dialog.item<ui::DateTimeCtrl>(24)->SetTime({2001, 2, 0, 3, 4, 5, 6, 0});
    // The controls were changed but the fields still hold the old values until UpdateData(TRUE)
    // reads them back.
    ASSERT_TRUE(dialog.UpdateData(win::TRUE));
    EXPECT_EQ(dialog.dateOption, -1);
    EXPECT_EQ(dialog.overwrite, win::TRUE);
    // The weekday was set as 0 and is read as 6, worked out from the date.
    EXPECT_EQ(dialog.time, (ui::SYSTEMTIME{2001, 2, 6, 3, 4, 5, 6, 0})); // 3 February 2001 was a Saturday
}

TEST_F(DialogTest, RadioGroupsRunFromOneGroupMarkToTheNext)
{
    SampleDialog dialog(desktop);
    ASSERT_TRUE(dialog.Create());
    std::vector<int> ids;
    // Asking from the middle button 21 must still find the group's start at 20, so the search runs
    // both ways.
    for (const ui::ButtonCtrl* button : dialog.radioGroupOf(*dialog.GetDlgItem(21)))
        ids.push_back(button->id());
    EXPECT_EQ(ids, (std::vector<int>{20, 21, 22}));
    // A person's click checks the button and clears its neighbours in the group, without any
    // handler in this test doing so.
    ASSERT_TRUE(dialog.item<ui::ButtonCtrl>(20)->click());
    EXPECT_EQ(dialog.GetCheckedRadioIndex(20), 0);
    EXPECT_EQ(dialog.IsDlgButtonChecked(21), ui::BST_UNCHECKED);
    EXPECT_EQ(dialog.GetCheckedRadioIndex(30), -1); // a group without radio buttons
}

TEST_F(DialogTest, ModelessDialogTellsTheDesktopWhatHappensUntilItGoes)
{
    ui::DialogTemplate shown = uitest::questionTemplate();
    // The question template is not visible by itself. With the style added, Create shows the
    // window at once, and the record starts with "shown" instead of "created hidden".
    shown.style |= ui::WS_VISIBLE;
    {
        ui::Dialog window(desktop, shown);
        ASSERT_TRUE(window.Create());
        // A second Create on a living window fails and must leave no entry in the record.
        EXPECT_FALSE(window.Create());
        window.SetDlgItemText(40, u"Writing...");
        window.GetDlgItem(ui::IDOK)->EnableWindow(win::FALSE);
        window.SetWindowText(u"Busy");
        // The message is only posted; nothing happens to the window until pumpPending handles it.
        win::PostMessageW(window.hwnd(), win::WM_CLOSE, 0, 0); // the Cancel command: a modeless dialog hides
        win::pumpPending();
        EXPECT_FALSE(window.IsWindowVisible());
        EXPECT_EQ(window.result(), ui::IDCANCEL);
    }
    // Read after the inner block, so that the entry for the window's destruction is included.
    // Entries name the window by its caption at that time: from the change to "Busy" on, they no
    // longer say "Sure?".
    EXPECT_EQ(desktop.record(), (std::vector<std::u16string>{
                                    u"window 901 \"Sure?\" shown at 0,0 180x65\n"
                                    u"  40 static \"Write the file?\"\n"
                                    u"  1 button \"&Yes\" focused\n"
                                    u"  2 button \"&No\"\n",
                                    u"window 901 \"Sure?\": 40 text \"Writing...\"",
                                    u"window 901 \"Sure?\": 1 disabled",
                                    u"window 901 \"Busy\": caption \"Busy\"",
                                    u"window 901 \"Busy\": hidden",
                                    u"window 901 \"Busy\" closed",
                                }));
    EXPECT_TRUE(failures.empty());
}

TEST_F(DialogTest, ADialogGoneWithItsOwnerIsToldGoneOnce)
{
    // Held by pointer so that the owner can be destroyed while the Dialog object lives on.
    auto owner = std::make_unique<ui::PlacedWindow>();
    owner->create();
    ui::Dialog window(desktop, uitest::questionTemplate());
    ASSERT_TRUE(window.Create(owner->hwnd()));
    EXPECT_FALSE(window.IsWindowVisible()); // the template is not visible
    // Destroying the owner takes the dialog's window along. The object stays usable: its handle is
    // no longer a window and its controls are answered as null.
    owner.reset();
    EXPECT_FALSE(win::IsWindow(window.hwnd()));
    EXPECT_EQ(window.GetDlgItem(40), nullptr);
    // Checked before the Dialog object ends, so the closing entry must come from the owner's
    // going. Two entries in all, created and closed, show that it was told once.
    ASSERT_EQ(desktop.shown().size(), 2u);
    EXPECT_EQ(desktop.shown()[0].describe(), u"window 901 \"Sure?\" created hidden at 0,0 180x65\n"
                                             u"  40 static \"Write the file?\"\n"
                                             u"  1 button \"&Yes\" focused\n"
                                             u"  2 button \"&No\"\n");
    EXPECT_EQ(desktop.shown()[1].describe(), u"window 901 \"Sure?\" closed");
}

TEST_F(DialogTest, EditTextLimitStopsTypingButNotTheProgram)
{
    SampleDialog dialog(desktop);
    ASSERT_TRUE(dialog.Create());
    auto* edit = dialog.item<ui::EditCtrl>(13);
    const std::u16string sixty(60, u'x');
    ASSERT_TRUE(edit->type(sixty));
    // Edit 13 takes 57 characters from typing. The rest of the 60 is dropped rather than the whole
    // input refused, and the caret stands after the last one kept.
    EXPECT_EQ(edit->GetWindowText(), sixty.substr(0, 57));
    int start = -1, end = -1;
    edit->GetSel(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(57, 57));
    // Text set by the program passes the limit and puts the caret back to the start.
    edit->SetWindowText(sixty);
    EXPECT_EQ(edit->GetWindowText(), sixty);
    edit->GetSel(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 0));
    // Moving the focus here selects the whole text, all 60 characters.
    dialog.GotoDlgCtrl(13);
    edit->GetSel(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 60));
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(DialogTest, EveryChangeOfAnEditsTextReachesItsHandlerOnce)
{
    SampleDialog dialog(desktop);
    ASSERT_TRUE(dialog.Create());
    // Edit 13 follows edit 11: the dialog's handler for 11 sets 13 to "/" and the new text, so one
    // change of 11 logs two lines, 11 first.
    dialog.SetDlgItemText(11, u"a.txt");
    dialog.SetDlgItemText(11, u"a.txt"); // the same text again is no change
    // The typed text takes the place of "a.txt" and counts as one change, not one for each
    // character.
    dialog.item<ui::EditCtrl>(11)->type(u"b.txt");
    // Filling the controls during initialisation already changes edit 13, as it would on the PC.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"init", "change 13 /", "change 11 a.txt", "change 13 /a.txt",
                                                    "change 11 b.txt", "change 13 /b.txt"}));
}

TEST_F(DialogTest, PeopleCannotReachDisabledOrHiddenControls)
{
    SampleDialog dialog(desktop);
    ASSERT_TRUE(dialog.Create());
    // Picking and clicking stand for a person's input and answer false when the control can't be
    // reached; calls by the program are not held back this way.
    EXPECT_FALSE(dialog.item<ui::DateTimeCtrl>(23)->pick({2024, 1, 0, 8, 0, 0, 0, 0}));
    dialog.GetDlgItem(30)->ShowWindow(ui::SW_HIDE);
    EXPECT_FALSE(dialog.item<ui::ButtonCtrl>(30)->click());
    EXPECT_FALSE(dialog.item<ui::ButtonCtrl>(12)->click()); // a group box
    EXPECT_EQ(dialog.IsDlgButtonChecked(30), ui::BST_CHECKED);
    // "checked" dates from the filling of the controls in Create. The refused click changed
    // neither the state nor the history.
    EXPECT_EQ(dialog.item<ui::ButtonCtrl>(30)->history(), (std::vector<std::u16string>{u"checked", u"hidden"}));
}

} // namespace
