/*
 * Checks how a ScriptedDesktop answers message boxes and popup menus. Expected interactions take
 * the queued answers in order and are recorded as text; unexpected ones are reported and get the
 * least harmful answer. An answer of the right kind that a person could not have given is used up
 * and reported, while one of another kind stays queued. The counts of failures and of pending
 * answers tell these cases apart.
 */
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

namespace {

using desktop::ScriptedDesktop;

// A popup with two commands, followed by a plain command. The popup takes over inner, so it must
// be filled before it is moved.
ui::Menu sampleMenu()
{
    ui::Menu inner;
    inner.appendCommand(u"&File...", 32776).appendCommand(u"&Link...", 32778);
    ui::Menu menu;
    menu.appendPopup(u"&New", std::move(inner)).appendCommand(u"&Delete", 32775);
    return menu;
}

TEST(ScriptedDesktop, AnswersInOrderAndRecordsWhatWasShown)
{
    ScriptedDesktop desktop;
    // A menu entry is named by the texts on the way to it, joined by a slash: "&New/&Link..." goes
    // through the popup to command 32778.
    desktop.answerMessageBox(ui::IDYES, u"Reset?").chooseMenuEntry(u"&New/&Link...").answerMessageBox(ui::IDOK);
    EXPECT_EQ(desktop.messageBox(u"Reset?", u"HARL KIV Explorer", ui::MB_YESNO | ui::MB_ICONQUESTION), ui::IDYES);
    EXPECT_EQ(desktop.trackPopupMenu(sampleMenu(), ui::TPM_RETURNCMD, 0, 0), 32778u);
    EXPECT_EQ(desktop.messageBox(u"Failed", u"HARL KIV Explorer", ui::MB_ICONERROR), ui::IDOK);
    EXPECT_TRUE(desktop.failures().empty());
    EXPECT_EQ(desktop.pendingAnswers(), 0u);
    ASSERT_EQ(desktop.shown().size(), 3u);
    EXPECT_EQ(desktop.shown()[0].describe(), u"message box \"HARL KIV Explorer\" question Yes/No: Reset? -> Yes");
    EXPECT_EQ(desktop.shown()[1].describe(), u"menu -> 32778\n&New\n  &File... (32776)\n  &Link... (32778)\n&Delete (32775)\n");
    // The menu shown between the two boxes is left out here.
    EXPECT_EQ(desktop.messageBoxTexts(), (std::vector<std::u16string>{u"Reset?", u"Failed"}));
}

TEST(ScriptedDesktop, UnexpectedInteractionsFailWithTheirTextAndGetTheHarmlessAnswer)
{
    std::vector<std::u16string> reported;
    ScriptedDesktop desktop([&](const std::u16string& failure) { reported.push_back(failure); });
    // With nothing queued, Yes/No gives No, OK/Cancel gives Cancel and the menu gives 0, which
    // stands for no command.
    EXPECT_EQ(desktop.messageBox(u"Reset?", u"C", ui::MB_YESNO | ui::MB_ICONQUESTION), ui::IDNO);
    EXPECT_EQ(desktop.messageBox(u"Gone", u"C", ui::MB_OKCANCEL), ui::IDCANCEL);
    EXPECT_EQ(desktop.trackPopupMenu(sampleMenu(), 0, 0, 0), 0u);
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[0], u"unexpected message box \"C\" question Yes/No: Reset? -> No");
    // The callback does not replace the desktop's own list: the same texts are in both.
    EXPECT_EQ(desktop.failures(), reported);
}

TEST(ScriptedDesktop, RefusesAnswersAPersonCouldNotGive)
{
    ScriptedDesktop desktop;
    ui::Menu grayed = sampleMenu();
    grayed.enableItem(32775, ui::MF_GRAYED);
    // The popup has no command id, so it is grayed by its position, 0.
    grayed.enableItem(0, ui::MF_BYPOSITION | ui::MF_GRAYED);
    // Two boxes take the first two answers and four menus the next four, each adding a failure.
    // The surprise box adds the seventh but takes nothing, since a menu answer is due, so that one
    // and the dismissal remain.
    desktop.answerMessageBox(ui::IDYES)             // an OK-only box has no Yes
        .answerMessageBox(ui::IDOK, u"expected")    // the wrong text
        .chooseMenuCommand(32775)                   // grayed
        .chooseMenuCommand(32776)                   // below a grayed popup
        .chooseMenuEntry(u"&New/&File...")          // the same by its texts
        .chooseMenuEntry(u"&Open")                  // not in the menu
        .chooseMenuCommand(32776)                   // a message box comes instead of the menu
        .dismissMenu();
    EXPECT_EQ(desktop.messageBox(u"text", u"C", ui::MB_OK), ui::IDOK);
    EXPECT_EQ(desktop.messageBox(u"actual", u"C", ui::MB_OK), ui::IDOK);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(desktop.trackPopupMenu(grayed, 0, 0, 0), 0u);
    EXPECT_EQ(desktop.messageBox(u"surprise", u"C", ui::MB_OK), ui::IDOK);
    EXPECT_EQ(desktop.failures().size(), 7u);
    EXPECT_EQ(desktop.failures()[1], u"message box shows \"actual\", the script expects \"expected\"");
    EXPECT_EQ(desktop.pendingAnswers(), 2u); // the mismatched menu answer stays for the menu that never came
}

} // namespace
