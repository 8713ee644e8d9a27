/*
 * Checks the list's context menu: its whole text, which entries are grayed, the code each command
 * sends and the change of view. A right press opens the menu inside the message call, so the
 * desktop's answer has to be scripted before the press. What was offered is then read from
 * desk.shown(), and what was chosen from the parent's notices. The enabling rules are checked on
 * the menu that contextMenu() returns, which needs no press and no scripted answer.
 */
#include "ListFixture.h"

#include "views/Menus.h"

#include <gtest/gtest.h>

namespace {

using namespace views;
using Texts = std::vector<std::u16string>;
using Codes = std::vector<win::UINT>;

// The texts of the grayed entries, popups included, depth first.
void collectGrayed(const ui::Menu& menu, Texts& grayed)
{
    for (std::size_t position = 0; position < menu.count(); ++position) {
        const ui::Menu::Item& item = menu.item(position);
        // An entry is listed before its popup's entries, and a popup is searched even if its own
        // entry is enabled. That is how "&Link..." can turn up without "&New".
        if (item.state & ui::MF_GRAYED)
            grayed.push_back(item.text);
        if (item.popup)
            collectGrayed(*item.popup, grayed);
    }
}

Texts grayed(const ui::Menu& menu)
{
    Texts result;
    collectGrayed(menu, result);
    return result;
}

// Rows 0 to 5 are a file, a directory, a second file, a link, an item file and a row with text
// only. The row numbers in the tests below rely on this order.
class ListMenu : public test::ListFixture {
protected:
    ListMenu()
    {
        listCtrl.setupColumns(true);
        add(d, CDirItem(kFile, u"f", u"d/f", {}, 0, 0));
        add(d, CDirItem(kDirectory, u"s", u"d/s", {}, 0, 0));
        add(d, CDirItem(kFile, u"g", u"d/g", {}, 0, 0));
        add(d, CDirItem(kLink, u"l", u"d/l", {}, 0, 0));
        add(d, CDirItem(kItemFile, u"i", u"d/i", {}, 0, 0));
        treeCtrl.SelectItem(d.treeItem());
        // A row that no record stands behind.
        listCtrl.InsertItem(5, u"bare");
    }

    CDirContents& d = addDirectory(u"d");
};

TEST_F(ListMenu, TheWholeMenuForAFile)
{
    // The answer is queued first, because the press does not return until the menu has been
    // answered.
    desk.dismissMenu();
    send(win::WM_RBUTTONDOWN, win::MK_RBUTTON, rowPoint(0));

    ASSERT_EQ(desk.shown().size(), 1u);
    EXPECT_EQ(desk.shown()[0].text,
        u"&View\n"
        u"  Lar&ge Icons (32769)\n"
        u"  S&mall Icons (32770)\n"
        u"  &List (32771)\n"
        u"  &Details (32772) checked\n"
        u"----\n"
        u"&New\n"
        u"  &File... (32776)\n"
        u"  &Directory... (32777)\n"
        u"  &Link... (32778)\n"
        u"----\n"
        u"&Open (32768)\n"
        u"Copy Item File to PC... (32783)\n"
        u"Copy Item File from PC... (32784)\n"
        u"&Copy from Phone... (32774)\n"
        u"&Delete (32775)\n"
        u"----\n"
        u"&Properties... (32773)\n");
    // The press selected the row under it first.
    EXPECT_EQ(listCtrl.selectedRecords(), std::vector<CDirItem*>{d.entries()[0].get()});
    EXPECT_EQ(listCodes(), Codes{});
}

TEST_F(ListMenu, EnablingFollowsTheSelectionAndTheFlags)
{
    const Texts selectionEntries{u"&Open", u"&Copy from Phone...", u"&Delete", u"&Properties..."};
    // Of the selected files and directories the later one decides: rows 0 and 1 end on the
    // directory, which grays copying and properties, while rows 1 and 2 end on a file, which grays
    // nothing. In rows 1, 3 and 4 the link and the item file leave the directory's effect
    // standing. Without write permission the New popup goes gray together with its three entries,
    // and so does Delete; a phone that is not ready also grays the rest of the selection's
    // entries.
    const struct {
        const char* name;
        std::vector<int> selected;
        bool writeAllowed;
        bool phoneReady;
        bool linksSupported;
        Texts grayed;
    } cases[] = {
        {"nothing selected", {}, true, true, true, selectionEntries},
        {"a file, then a directory", {0, 1}, true, true, true, {u"&Copy from Phone...", u"&Properties..."}},
        {"a directory, then a file", {1, 2}, true, true, true, {}},
        // Links and item files change nothing, nor does a row without a record.
        {"a directory, a link and an item file", {1, 3, 4}, true, true, true,
            {u"&Copy from Phone...", u"&Properties..."}},
        {"a link, an item file and a bare row", {3, 4, 5}, true, true, true, {}},
        {"write not allowed", {0}, false, true, true,
            {u"&New", u"&File...", u"&Directory...", u"&Link...", u"&Delete"}},
        {"phone not ready", {0}, true, false, true,
            {u"&New", u"&File...", u"&Directory...", u"&Link...", u"&Open", u"&Copy from Phone...", u"&Delete",
                u"&Properties..."}},
        {"links not supported", {0}, true, true, false, {u"&Link..."}},
        {"nothing selected and nothing allowed", {}, false, false, false,
            {u"&New", u"&File...", u"&Directory...", u"&Link...", u"&Open", u"&Copy from Phone...", u"&Delete",
                u"&Properties..."}},
    };
    for (const auto& c : cases) {
        listCtrl.SetItemState(-1, 0, ui::LVIS_SELECTED);
        for (const int row : c.selected)
            listCtrl.SetItemState(row, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
        // Each case sets all three flags and the selection anew, so nothing carries over from the
        // case before.
        listCtrl.setWriteAllowed(c.writeAllowed);
        listCtrl.setPhoneReady(c.phoneReady);
        listCtrl.setLinksSupported(c.linksSupported);
        // The comparison includes the order, so the expected texts must be written in menu order.
        EXPECT_EQ(grayed(listCtrl.contextMenu()), c.grayed) << c.name;
    }
}

TEST_F(ListMenu, AnEmptyListDisablesTheEntriesOfASelection)
{
    treeCtrl.SelectItem(addDirectory(u"empty").treeItem());
    // The selection above replaced all rows, the bare one included; without that the test would
    // not show an empty list.
    ASSERT_EQ(listCtrl.GetItemCount(), 0);
    desk.dismissMenu();
    send(win::WM_RBUTTONDOWN, win::MK_RBUTTON, kBesideRows);
    ASSERT_EQ(desk.shown().size(), 1u);
    const std::u16string& shown = desk.shown()[0].text;
    for (const std::u16string_view entry : {u"&Open (32768) grayed\n", u"&Copy from Phone... (32774) grayed\n",
             u"&Delete (32775) grayed\n", u"&Properties... (32773) grayed\n"})
        EXPECT_NE(shown.find(entry), std::u16string::npos) << Lang::Platform::toWindows1252(std::u16string(entry));
}

TEST_F(ListMenu, EachEntrySendsItsCode)
{
    // The codes are the list's own numbers and do not follow the menu ids: Properties has the id
    // 32773 and sends 2.
    const struct {
        ui::UINT command;
        win::UINT code;
    } cases[] = {
        {menuCommands::kProperties, 2},
        {menuCommands::kOpen, 3},
        {menuCommands::kCopyFromPhone, 4},
        {menuCommands::kDelete, 5},
        {menuCommands::kNewFile, 6},
        {menuCommands::kNewDirectory, 7},
        {menuCommands::kNewLink, 9},
        {menuCommands::kCopyItemFileFromPc, 10},
        {menuCommands::kCopyItemFileToPc, 11},
    };
    for (const auto& c : cases) {
        parent.notices.clear();
        desk.chooseMenuCommand(c.command);
        // Pressing on the file in row 0 selects it, which keeps the entries that need a selection
        // enabled.
        send(win::WM_RBUTTONDOWN, win::MK_RBUTTON, rowPoint(0));
        EXPECT_EQ(listCodes(), Codes{c.code}) << "command " << c.command;
    }
    parent.notices.clear();
    desk.dismissMenu();
    send(win::WM_RBUTTONDOWN, win::MK_RBUTTON, rowPoint(0));
    EXPECT_EQ(listCodes(), Codes{});
}

TEST_F(ListMenu, AViewEntryChangesTheViewAtOnceAndIsCheckedNextTime)
{
    // The expected states are the numbers of the Windows view styles: 0 for icons, 1 for report, 2
    // for small icons and 3 for list. Details, the view the list starts in, comes last, so each
    // step is a real change.
    const struct {
        ui::UINT command;
        ui::UINT view;
        short state;
    } cases[] = {
        {menuCommands::kViewLargeIcons, ui::LVS_ICON, 0},
        {menuCommands::kViewSmallIcons, ui::LVS_SMALLICON, 2},
        {menuCommands::kViewList, ui::LVS_LIST, 3},
        {menuCommands::kViewDetails, ui::LVS_REPORT, 1},
    };
    for (const auto& c : cases) {
        desk.chooseMenuCommand(c.command);
        // Beside the rows in every view: the press must not land on the header of the details view.
        send(win::WM_RBUTTONDOWN, win::MK_RBUTTON, {990, 590});
        EXPECT_EQ(listCtrl.GetView(), c.view);
        EXPECT_EQ(listCtrl.getListState(), c.state);
        // The menu is built anew after the change, and the loop over all four entries makes sure
        // that the old check mark is gone as well as the new one set.
        const ui::Menu menu = listCtrl.contextMenu();
        for (const ui::UINT view : {menuCommands::kViewLargeIcons, menuCommands::kViewSmallIcons,
                 menuCommands::kViewList, menuCommands::kViewDetails})
            EXPECT_EQ(menu.state(view, ui::MF_BYCOMMAND) & ui::MF_CHECKED, view == c.command ? ui::MF_CHECKED : 0u)
                << "view " << c.view << ", entry " << view;
    }
    // The list changes its view by itself, so the parent hears of no command.
    EXPECT_EQ(listCodes(), Codes{});
}

} // namespace
