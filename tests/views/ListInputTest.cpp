/*
 * Sends mouse and keyboard messages to a filled list and checks what they select, which command
 * codes reach the parent and when a drag starts. The constructor fills rows 0 to 3 with a file, a
 * directory, a link and an item file. The Ctrl state and the drag start go through callbacks, so a
 * test sets controlDown and reads drags instead of needing a real keyboard or a drag loop.
 */
#include "ListFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace views;
using Codes = std::vector<win::UINT>;

class ListInput : public test::ListFixture {
protected:
    ListInput()
    {
        listCtrl.setupColumns(true);
        add(d, CDirItem(kFile, u"f", u"d/f", {}, 0, 0));
        add(d, CDirItem(kDirectory, u"s", u"d/s", {}, 0, 0));
        add(d, CDirItem(kLink, u"l", u"d/l", {}, 0, 0));
        add(d, CDirItem(kItemFile, u"i", u"d/i", {}, 0, 0));
        // Selecting the item is what fills the list, so the entries have to be in the directory
        // before this.
        treeCtrl.SelectItem(d.treeItem());
        listCtrl.setControlKeyQuery([this] { return controlDown; });
        listCtrl.setDragStartHandler([this](int row, win::POINT point) {
            // The default handling has already selected the pressed row.
            EXPECT_TRUE(listCtrl.GetItemState(row, ui::LVIS_SELECTED));
            drags.push_back({row, point});
        });
    }

    std::vector<int> selectedRows() const
    {
        std::vector<int> rows;
        for (int row = listCtrl.GetNextItem(-1, ui::LVNI_SELECTED); row >= 0;
             row = listCtrl.GetNextItem(row, ui::LVNI_SELECTED))
            rows.push_back(row);
        return rows;
    }

    struct Drag {
        int row;
        win::POINT point;
    };

    CDirContents& d = addDirectory(u"d");
    bool controlDown = false;
    std::vector<Drag> drags;
};

TEST_F(ListInput, ADoubleClickOpensWhetherOrNotItHitsARow)
{
    send(win::WM_LBUTTONDBLCLK, win::MK_LBUTTON, rowPoint(1));
    EXPECT_EQ(selectedRows(), std::vector<int>{1});
    EXPECT_EQ(listCodes(), Codes{1});

    send(win::WM_LBUTTONDBLCLK, win::MK_LBUTTON, kBesideRows);
    EXPECT_EQ(listCodes(), (Codes{1, 1}));
    // The default handling told the parent as well.
    EXPECT_EQ(parent.notices.back().code, listCommands::kOpenEntry);
    // The double-click notice comes just before the open command, so the default handling ran
    // first.
    EXPECT_EQ((parent.notices.end() - 2)->code, ui::NM_DBLCLK);
}

TEST_F(ListInput, EnterOpensAndOtherCharactersAreLeftAlone)
{
    sendChar(u'\r');
    EXPECT_EQ(listCodes(), Codes{1});
    sendChar(u'x');
    sendChar(u'\b');
    EXPECT_EQ(listCodes(), Codes{1});
    EXPECT_EQ(selectedRows(), std::vector<int>{});
}

TEST_F(ListInput, CtrlASelectsEveryRowOnlyWithCtrlDown)
{
    sendChar(1);
    EXPECT_EQ(selectedRows(), std::vector<int>{});
    // Ctrl+A arrives as character 1, but the character alone is not enough: the query must also
    // report Ctrl as down.
    controlDown = true;
    sendChar(1);
    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(listCodes(), Codes{});
}

TEST_F(ListInput, CtrlAWithoutRowsSelectsNothing)
{
    treeCtrl.SelectItem(addDirectory(u"empty").treeItem());
    controlDown = true;
    sendChar(1);
    EXPECT_EQ(listCtrl.GetSelectedCount(), 0u);
    EXPECT_EQ(desk.shown().size(), 0u);

    // And without a key-state query Ctrl counts as up.
    treeCtrl.SelectItem(d.treeItem());
    // controlDown is still true and the rows are back, so only the empty query can keep the
    // selection empty.
    listCtrl.setControlKeyQuery({});
    sendChar(1);
    EXPECT_EQ(listCtrl.GetSelectedCount(), 0u);
}

TEST_F(ListInput, ALeftPressStartsADragOnlyOnAFileOrItemFile)
{
    // All four kinds of entry are pressed in turn; the directory in row 1 and the link in row 2
    // must leave no drag behind.
    for (const int row : {0, 1, 2, 3})
        send(win::WM_LBUTTONDOWN, win::MK_LBUTTON, rowPoint(row));
    send(win::WM_LBUTTONDOWN, win::MK_LBUTTON, kBesideRows);
    send(win::WM_LBUTTONDOWN, win::MK_LBUTTON, {5, 5}); // the Name header

    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[0].row, 0);
    EXPECT_EQ(drags[0].point.x, rowPoint(0).x);
    EXPECT_EQ(drags[0].point.y, rowPoint(0).y);
    EXPECT_EQ(drags[1].row, 3);
    EXPECT_EQ(listCodes(), Codes{8});
}

} // namespace
