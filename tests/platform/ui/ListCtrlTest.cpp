#include "ui/NotifyRecorder.h"

#include "platform/ui/ListCtrl.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace ui;
using Lines = std::vector<std::string>;
using Rows = std::vector<int>;
using Texts = std::vector<std::u16string>;

std::string states(UINT state)
{
    std::string letters;
    if (state & LVIS_SELECTED)
        letters += 'S';
    if (state & LVIS_FOCUSED)
        letters += 'F';
    if (state & LVIS_DROPHILITED)
        letters += 'D';
    if (state & LVIS_CUT)
        letters += 'C';
    return letters.empty() ? "-" : letters;
}

std::string describe(const win::NMHDR& header)
{
    EXPECT_EQ(header.idFrom, 206u);
    switch (header.code) {
    case LVN_ITEMCHANGED: {
        const auto& info = reinterpret_cast<const NMLISTVIEW&>(header);
        EXPECT_EQ(info.uChanged, LVIF_STATE);
        return "changed " + std::to_string(info.iItem) + " " + states(info.uOldState) + ">" + states(info.uNewState) +
               " data " + std::to_string(info.lParam);
    }
    case LVN_COLUMNCLICK: {
        const auto& info = reinterpret_cast<const NMLISTVIEW&>(header);
        EXPECT_EQ(info.iItem, -1);
        return "columnclick " + std::to_string(info.iSubItem);
    }
    case NM_DBLCLK:
    case NM_RCLICK: {
        const auto& info = reinterpret_cast<const NMITEMACTIVATE&>(header);
        return std::string(header.code == NM_DBLCLK ? "dblclk " : "rclick ") + std::to_string(info.iItem) + " " +
               std::to_string(info.iSubItem) + (info.uKeyFlags & LVKF_CONTROL ? " ctrl" : "");
    }
    case LVN_KEYDOWN:
        return "keydown " + std::to_string(reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey);
    default:
        return "code " + std::to_string(header.code);
    }
}

// A list of identifier 206, 250 x 100 pixels, in the details view with columns of 100 and 50 pixels,
// under a recording parent.
class ListCtrlTest : public ::testing::Test {
protected:
    ListCtrlTest() : parent(describe)
    {
        list.create(parent.hwnd(), 206);
        list.MoveWindow(0, 0, 250, 100);
        list.SetView(LVS_REPORT);
        list.InsertColumn(0, u"Name", LVCFMT_LEFT, 100);
        list.InsertColumn(1, u"Size", LVCFMT_RIGHT, 50);
    }
    ~ListCtrlTest() override { win::SetFocus(nullptr); }

    // Rows "row 0" ... with data 100, 101, ...
    void fill(int count)
    {
        for (int n = 0; n < count; ++n) {
            const std::string text = "row " + std::to_string(n);
            ASSERT_EQ(list.InsertItem(n, std::u16string(text.begin(), text.end())), n);
            list.SetItemData(n, 100 + n);
        }
    }

    Rows selected() const
    {
        Rows rows;
        for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
            rows.push_back(row);
        return rows;
    }

    void send(win::UINT message, win::WPARAM keys, int x, int y)
    {
        win::SendMessageW(list.hwnd(), message, keys,
                          win::MAKELPARAM(static_cast<win::WORD>(x), static_cast<win::WORD>(y)));
    }

    uitest::NotifyRecorder parent;
    ListCtrl list;
};

TEST_F(ListCtrlTest, ColumnsCarryTheirTextsAlongWhenColumnsComeAndGo)
{
    fill(2);
    EXPECT_TRUE(list.SetItemText(0, 1, u"10 bytes"));
    EXPECT_FALSE(list.SetItemText(0, 2, u"no such column"));
    EXPECT_EQ(list.InsertColumn(1, u"Type", LVCFMT_LEFT, 70), 1);
    EXPECT_EQ(list.InsertColumn(99, u"Modified", LVCFMT_LEFT, 140), 3);
    EXPECT_EQ(list.InsertColumn(-1, u"x", LVCFMT_LEFT, 1), -1);
    EXPECT_EQ(list.GetColumnCount(), 4);
    EXPECT_EQ(list.GetColumn(2), (ListColumn{u"Size", LVCFMT_RIGHT, 50}));
    EXPECT_EQ(list.GetItemText(0, 2), u"10 bytes");
    EXPECT_EQ(list.GetItemText(0, 1), u"");
    EXPECT_TRUE(list.SetItemText(1, 3, u"today"));

    EXPECT_TRUE(list.DeleteColumn(1));
    EXPECT_FALSE(list.DeleteColumn(3));
    EXPECT_EQ(list.GetColumnCount(), 3);
    EXPECT_EQ(list.GetColumn(1)->heading, u"Size");
    EXPECT_EQ(list.GetItemText(0, 1), u"10 bytes");
    EXPECT_EQ(list.GetItemText(1, 2), u"today");
    EXPECT_EQ(list.GetItemText(0, 0), u"row 0");
    EXPECT_FALSE(list.GetColumn(3).has_value());
}

// A row made with room for fewer columns than the list has still takes every text, in any column and
// whatever room it was given.
TEST_F(ListCtrlTest, ARowWithRoomForFewColumnsTakesTextsInEveryColumn)
{
    list.InsertColumn(2, u"Type", LVCFMT_LEFT, 70);
    for (const std::size_t room : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{99}}) {
        SCOPED_TRACE(room);
        EXPECT_TRUE(list.DeleteAllItems());
        EXPECT_EQ(list.InsertItem(0, u"below", 2, room), 0);
        EXPECT_EQ(list.InsertItem(0, u"above", 1, room), 0);
        EXPECT_EQ(list.InsertItem(-1, u"none", 1, room), -1);
        EXPECT_TRUE(list.SetItemText(0, 2, u"File Folder"));
        EXPECT_TRUE(list.SetItemText(1, 1, u"10"));
        EXPECT_TRUE(list.SetItemText(1, 2, u"File"));
        EXPECT_FALSE(list.SetItemText(1, 3, u"no such column"));
        EXPECT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetItemImage(0), 1);
        for (const auto& [row, texts] : {std::pair<int, Texts>{0, {u"above", u"", u"File Folder"}},
                                         std::pair<int, Texts>{1, {u"below", u"10", u"File"}}})
            EXPECT_EQ((Texts{list.GetItemText(row, 0), list.GetItemText(row, 1), list.GetItemText(row, 2)}), texts);
    }
}

// Room made for rows is no row: the rows there keep their places, and rows inserted then go where told.
TEST_F(ListCtrlTest, RoomForRowsAddsNoRow)
{
    for (const int count : {-1, 0, 1, 2, 3, 1000}) {
        SCOPED_TRACE(count);
        EXPECT_TRUE(list.DeleteAllItems());
        fill(2);
        list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        list.SetItemCount(count);
        EXPECT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.InsertItem(1, u"between"), 1);
        EXPECT_EQ(list.InsertItem(3, u"after"), 3);
        EXPECT_EQ((Texts{list.GetItemText(0, 0), list.GetItemText(1, 0), list.GetItemText(2, 0), list.GetItemText(3, 0)}),
                  (Texts{u"row 0", u"between", u"row 1", u"after"}));
        EXPECT_EQ(selected(), (Rows{2}));
    }
}

TEST_F(ListCtrlTest, RowsKeepTextImageDataAndStateWhereverTheyAreInserted)
{
    fill(3);
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(list.InsertItem(0, u"first", 5), 0);
    EXPECT_EQ(list.InsertItem(99, u"last", 3), 4);
    EXPECT_EQ(list.InsertItem(-1, u"none"), -1);
    EXPECT_EQ(list.GetItemCount(), 5);
    EXPECT_EQ(list.GetItemImage(0), 5);
    EXPECT_EQ(list.GetItemImage(4), 3);
    EXPECT_EQ(list.GetItemText(2, 0), u"row 1");
    EXPECT_EQ(list.GetItemData(2), 101);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);
    EXPECT_TRUE(list.SetItemImage(2, 4));
    EXPECT_EQ(list.GetItemImage(2), 4);

    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_FALSE(list.DeleteItem(4));
    EXPECT_EQ(selected(), (Rows{1}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(list.GetSelectedCount(), 0u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), -1);
    EXPECT_EQ(list.GetItemText(9, 0), u"");
    EXPECT_EQ(list.GetItemImage(9), -1);
    EXPECT_EQ(list.GetItemData(9), 0);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ListCtrlTest, StateChangesAreReportedAndTheFocusMoves)
{
    fill(4);
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(2, LVIS_FOCUSED, LVIS_FOCUSED);
    list.SetItemState(2, LVIS_FOCUSED, LVIS_FOCUSED); // no change, no notice
    list.SetItemState(3, LVIS_DROPHILITED | LVIS_SELECTED, LVIS_DROPHILITED);
    list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(-1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); // gives no focus
    list.SetItemState(-1, 0, LVIS_FOCUSED | LVIS_DROPHILITED);
    EXPECT_EQ(parent.take(), (Lines{"changed 1 ->SF data 101", "changed 1 SF>S data 101", "changed 2 ->F data 102",
                                    "changed 3 ->D data 103", "changed -1 ->S data 0", "changed -1 ->- data 0"}));
    EXPECT_EQ(list.GetSelectedCount(), 4u);
    EXPECT_EQ(list.GetItemState(2, LVIS_STATEMASK), LVIS_SELECTED);
    EXPECT_FALSE(list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(list.GetItemState(4, LVIS_STATEMASK), 0u);
}

TEST_F(ListCtrlTest, GetNextItemWalksTheRowsThatHaveEveryFlag)
{
    fill(6);
    for (int row : {1, 3, 4})
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_FOCUSED | LVIS_DROPHILITED, LVIS_FOCUSED | LVIS_DROPHILITED);
    struct Case {
        int start;
        UINT flags;
        int next;
    };
    const Case cases[] = {
        {-1, LVNI_SELECTED, 1}, {1, LVNI_SELECTED, 3},  {3, LVNI_SELECTED, 4},
        {4, LVNI_SELECTED, -1}, {-5, LVNI_SELECTED, 1}, // anything before the first row starts at it
        {-1, LVNI_ALL, 0},      {4, LVNI_ALL, 5},       {5, LVNI_ALL, -1},
        {-1, LVNI_FOCUSED, 3},  {3, LVNI_FOCUSED, -1},  {-1, LVNI_SELECTED | LVNI_DROPHILITED, 3},
        {-1, LVNI_DROPHILITED | LVNI_CUT, -1},
    };
    for (const Case& test : cases)
        EXPECT_EQ(list.GetNextItem(test.start, test.flags), test.next) << test.start << " " << test.flags;
    EXPECT_EQ(list.GetSelectedCount(), 3u);
    list.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
}

TEST_F(ListCtrlTest, TheFourViewsHaveTheirStyleValues)
{
    EXPECT_EQ(LVS_ICON, 0u);
    EXPECT_EQ(LVS_REPORT, 1u);
    EXPECT_EQ(LVS_SMALLICON, 2u);
    EXPECT_EQ(LVS_LIST, 3u);
    ListCtrl fresh;
    EXPECT_EQ(fresh.GetView(), LVS_ICON);
    for (UINT view : {LVS_LIST, LVS_SMALLICON, LVS_ICON, LVS_REPORT}) {
        EXPECT_TRUE(list.SetView(view));
        EXPECT_EQ(list.GetView(), view);
    }
    EXPECT_FALSE(list.SetView(4));
    EXPECT_EQ(list.GetView(), LVS_REPORT);
}

TEST_F(ListCtrlTest, RowRectanglesAndHitsFollowTheView)
{
    fill(20);
    struct Case {
        UINT view;
        int row;
        RECT rect;
        POINT point;
        int hit; // the row at `point`
    };
    // 250 x 100 client area; the details view is 150 wide (its columns) below a 20 pixel header.
    const Case cases[] = {
        {LVS_REPORT, 0, {0, 20, 150, 38}, {10, 25}, 0},
        {LVS_REPORT, 3, {0, 74, 150, 92}, {149, 95}, 4},   // a row cut off at the bottom is hit
        {LVS_REPORT, 1, {0, 38, 150, 56}, {10, 10}, -1},   // the header
        {LVS_REPORT, 1, {0, 38, 150, 56}, {150, 25}, -1},  // right of the columns
        {LVS_LIST, 7, {120, 36, 240, 54}, {130, 40}, 7},   // five rows per column, filled downwards
        {LVS_LIST, 4, {0, 72, 120, 90}, {10, 95}, -1},     // below the last whole row of a column
        {LVS_LIST, 12, {240, 36, 360, 54}, {245, 40}, 12}, // a column cut off at the right
        {LVS_SMALLICON, 3, {120, 18, 240, 36}, {130, 20}, 3}, // two per line, filled sideways
        {LVS_SMALLICON, 3, {120, 18, 240, 36}, {245, 5}, -1},
        {LVS_ICON, 4, {80, 72, 160, 144}, {85, 75}, 4},    // three 80 x 72 cells per line
        {LVS_ICON, 2, {160, 0, 240, 72}, {-1, 5}, -1},
    };
    for (const Case& test : cases) {
        list.SetView(test.view);
        RECT rect;
        ASSERT_TRUE(list.GetItemRect(test.row, &rect));
        EXPECT_EQ(rect, test.rect) << "view " << test.view << " row " << test.row;
        UINT flags = 0;
        EXPECT_EQ(list.HitTest(test.point, &flags), test.hit) << "view " << test.view << " at " << test.point.x << ","
                                                              << test.point.y;
        EXPECT_EQ(flags, test.hit >= 0 ? LVHT_ONITEM : LVHT_NOWHERE);
    }
    RECT rect;
    EXPECT_FALSE(list.GetItemRect(20, &rect));
}

TEST_F(ListCtrlTest, EnsureVisibleScrollsByWholeLinesAndTheTopIndexFollows)
{
    fill(20);
    struct Case {
        UINT view;
        int row;
        int top;
    };
    // Details: 4 rows per page. List: 5 rows per column, 2 columns per page.
    const Case cases[] = {
        {LVS_REPORT, 3, 0},  {LVS_REPORT, 10, 7}, {LVS_REPORT, 8, 7}, {LVS_REPORT, 2, 2},
        {LVS_REPORT, 19, 16}, {LVS_LIST, 19, 10}, {LVS_LIST, 9, 5},   {LVS_LIST, 0, 0},
    };
    UINT view = LVS_REPORT;
    for (const Case& test : cases) {
        if (view != test.view)
            list.SetView(view = test.view);
        EXPECT_TRUE(list.EnsureVisible(test.row, win::FALSE));
        EXPECT_EQ(list.GetTopIndex(), test.top) << "view " << test.view << " row " << test.row;
    }
    list.SetView(LVS_REPORT);
    EXPECT_EQ(list.GetCountPerPage(), 4);
    list.EnsureVisible(19, win::FALSE);
    RECT rect;
    list.GetItemRect(19, &rect);
    EXPECT_EQ(rect, (RECT{0, 74, 150, 92}));
    // Fewer rows pull the view back so that the last page is full.
    for (int n = 0; n < 4; ++n)
        list.DeleteItem(19 - n);
    EXPECT_EQ(list.GetTopIndex(), 12);
    list.MoveWindow(0, 0, 250, 400); // everything fits now
    EXPECT_EQ(list.GetTopIndex(), 0);
    EXPECT_FALSE(list.EnsureVisible(16, win::FALSE));
}

TEST_F(ListCtrlTest, ALeftPressSelectsLikeTheRealControl)
{
    fill(8);
    struct Step {
        win::WPARAM keys;
        int row; // the row pressed on; -1 for the empty space below the rows
        Rows selected;
        int focused;
    };
    const Step steps[] = {
        {0, 2, {2}, 2},
        {win::MK_CONTROL, 4, {2, 4}, 4},
        {win::MK_CONTROL, 2, {4}, 2},                              // Ctrl toggles
        {win::MK_SHIFT, 3, {2, 3}, 3},                             // from the last row pressed without Shift
        {win::MK_SHIFT, 0, {0, 1, 2}, 0},
        {win::MK_SHIFT | win::MK_CONTROL, 6, {0, 1, 2, 3, 4, 5, 6}, 6}, // adds the range
        {win::MK_CONTROL, -1, {0, 1, 2, 3, 4, 5, 6}, 6},           // Ctrl beside the rows keeps all
        {0, -1, {}, 6},
    };
    list.MoveWindow(0, 0, 250, 200);
    for (const Step& step : steps) {
        const int y = step.row >= 0 ? ListLayout::headerHeight + step.row * ListLayout::reportRowHeight + 3 : 190;
        send(win::WM_LBUTTONDOWN, step.keys, 20, y);
        EXPECT_EQ(selected(), step.selected) << "keys " << step.keys << " row " << step.row;
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), step.focused) << "keys " << step.keys << " row " << step.row;
    }
    EXPECT_EQ(win::GetFocus(), list.hwnd());
}

TEST_F(ListCtrlTest, APressReportsEachChangedRowOnceInRowOrder)
{
    fill(4);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    parent.take();
    send(win::WM_LBUTTONDOWN, 0, 20, 20 + 18 + 3); // row 1
    EXPECT_EQ(parent.take(),
              (Lines{"changed 0 S>- data 100", "changed 1 ->SF data 101", "changed 3 SF>- data 103"}));
}

TEST_F(ListCtrlTest, ARightPressSelectsAnUnselectedRowOnlyThenReportsTheClick)
{
    fill(4);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    parent.take();
    send(win::WM_RBUTTONDOWN, 0, 20, 20 + 3); // row 0: selected already
    EXPECT_EQ(selected(), (Rows{0, 1}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 0);
    send(win::WM_RBUTTONDOWN, 0, 120, 20 + 2 * 18 + 3); // row 2, in the second column
    EXPECT_EQ(selected(), (Rows{2}));
    send(win::WM_RBUTTONDOWN, win::MK_CONTROL, 20, 95); // beside the rows, with Ctrl: kept
    EXPECT_EQ(selected(), (Rows{2}));
    send(win::WM_RBUTTONDOWN, 0, 20, 95);
    EXPECT_EQ(selected(), (Rows{}));
    EXPECT_EQ(parent.take(), (Lines{"changed 0 S>SF data 100", "changed 1 SF>S data 101", "rclick 0 0",
                                    "changed 0 SF>- data 100", "changed 1 S>- data 101", "changed 2 ->SF data 102",
                                    "rclick 2 1", "rclick -1 0 ctrl", "changed 2 SF>F data 102", "rclick -1 0"}));
}

TEST_F(ListCtrlTest, HeaderClicksDoubleClicksAndKeysReachTheParent)
{
    fill(2);
    send(win::WM_LBUTTONDOWN, 0, 120, 5); // the Size heading
    send(win::WM_LBUTTONDOWN, 0, 200, 5); // the header beyond the last column
    send(win::WM_LBUTTONDBLCLK, 0, 20, 5); // a double click on the header is the header's own
    send(win::WM_LBUTTONDBLCLK, 0, 20, 20 + 18 + 3);
    send(win::WM_LBUTTONDBLCLK, 0, 20, 90); // beside the rows
    win::SendMessageW(list.hwnd(), win::WM_KEYDOWN, win::VK_RETURN, 0);
    EXPECT_EQ(parent.take(), (Lines{"columnclick 1", "columnclick -1", "changed 1 ->SF data 101", "dblclk 1 0",
                                    "changed 1 SF>F data 101", "dblclk -1 0", "keydown 13"}));
    list.SetView(LVS_LIST); // no header in the other views
    send(win::WM_LBUTTONDOWN, 0, 10, 5);
    EXPECT_EQ(parent.take(), (Lines{"changed 0 ->SF data 100", "changed 1 F>- data 101"}));
}

// Columns of 100, 50 and 140 pixels reach 40 pixels beyond the 250 pixel window: header and rows scroll
// sideways together, so that every heading can be reached.
TEST_F(ListCtrlTest, TheDetailsViewScrollsSidewaysAsFarAsItsColumnsReach)
{
    fill(2);
    list.InsertColumn(2, u"Modified", LVCFMT_LEFT, 140);
    EXPECT_EQ(list.GetScrollLimit(win::SB_HORZ), 40);
    struct Step {
        const char* what;
        UINT message;
        win::WPARAM wParam;
        win::LPARAM lParam;
        int position;
    };
    const Step steps[] = {
        {"a line right", win::WM_HSCROLL, win::SB_LINERIGHT, 0, 10},
        {"a page right stops at the end", win::WM_HSCROLL, win::SB_PAGERIGHT, 0, 40},
        {"a line left", win::WM_HSCROLL, win::SB_LINELEFT, 0, 30},
        {"letting the thumb go keeps it", win::WM_HSCROLL, win::SB_ENDSCROLL, 0, 30},
        {"the thumb dragged", win::WM_HSCROLL, win::MAKELPARAM(win::SB_THUMBTRACK, 15), 0, 15},
        {"to the left end", win::WM_HSCROLL, win::SB_LEFT, 0, 0},
        {"a page left stops at the start", win::WM_HSCROLL, win::SB_PAGELEFT, 0, 0},
        {"to the right end", win::WM_HSCROLL, win::SB_RIGHT, 0, 40},
        {"LVM_SCROLL back", LVM_SCROLL, static_cast<win::WPARAM>(-25), 0, 15},
        {"LVM_SCROLL far right", LVM_SCROLL, 1000, 0, 40},
    };
    for (const Step& step : steps) {
        win::SendMessageW(list.hwnd(), step.message, step.wParam, step.lParam);
        EXPECT_EQ(list.GetScrollPos(win::SB_HORZ), step.position) << step.what;
    }

    // Scrolled 40 pixels: Name stands at -40..60, Size at 60..110, Modified at 110..250.
    RECT rect;
    ASSERT_TRUE(list.GetItemRect(1, &rect));
    EXPECT_EQ(rect, (RECT{-40, 38, 250, 56}));
    ASSERT_TRUE(list.GetHeaderItemRect(2, &rect));
    EXPECT_EQ(rect, (RECT{110, 0, 250, 20}));
    send(win::WM_LBUTTONDOWN, 0, 200, 5); // beyond the window's edge before the scroll
    send(win::WM_LBUTTONDOWN, 0, 80, 5);  // Name's heading before the scroll
    send(win::WM_RBUTTONDOWN, 0, 80, 25); // Size's cell of row 0
    EXPECT_EQ(parent.take(), (Lines{"columnclick 2", "columnclick 1", "changed 0 ->SF data 100", "rclick 0 1"}));

    // Narrower columns pull the scroll back; another view starts at its start.
    list.SetColumnWidth(2, 120);
    EXPECT_EQ(list.GetScrollPos(win::SB_HORZ), 20);
    list.SetView(LVS_LIST);
    list.SetView(LVS_REPORT);
    EXPECT_EQ(list.GetScrollPos(win::SB_HORZ), 0);
    list.DeleteColumn(2);
    win::SendMessageW(list.hwnd(), win::WM_HSCROLL, win::SB_RIGHT, 0);
    EXPECT_EQ(list.GetScrollPos(win::SB_HORZ), 0); // everything fits
}

// LVM_SCROLL rounds to what each view scrolls by: rows and icon lines to the nearest whole line, the
// list view's sideways pixels up to whole columns of items (of five rows in this window).
TEST_F(ListCtrlTest, ScrollingRoundsToTheLinesOfEachView)
{
    fill(40);
    struct Case {
        UINT view;
        int dx;
        int dy;
        int top; // the first row shown after the scroll
    };
    const Case cases[] = {
        {LVS_REPORT, 0, 9, 1},     // half of an 18 pixel row scrolls it
        {LVS_REPORT, 0, 8, 0},
        {LVS_REPORT, 0, -9, 0},    // not above the first row
        {LVS_LIST, 1, 0, 5},       // a pixel scrolls a whole column
        {LVS_LIST, 121, 0, 10},
        {LVS_LIST, -1, 100, 0},    // the list view does not scroll down
        {LVS_SMALLICON, 0, 9, 2},  // two per line
        {LVS_ICON, 0, 36, 3},      // three per line, 72 pixels high
        {LVS_ICON, 500, 35, 0},    // the icon views do not scroll sideways
    };
    for (const Case& test : cases) {
        list.SetView(test.view);
        EXPECT_TRUE(win::SendMessageW(list.hwnd(), LVM_SCROLL, static_cast<win::WPARAM>(test.dx),
                                      static_cast<win::LPARAM>(test.dy)));
        EXPECT_EQ(list.GetTopIndex(), test.top) << "view " << test.view << " by " << test.dx << "," << test.dy;
        EXPECT_EQ(list.GetScrollPos(win::SB_HORZ), test.view == LVS_LIST ? test.top / 5 : 0);
    }
    list.SetView(LVS_LIST);
    win::SendMessageW(list.hwnd(), win::WM_HSCROLL, win::SB_PAGERIGHT, 0); // two columns fit the window
    EXPECT_EQ(list.GetTopIndex(), 10);
    win::SendMessageW(list.hwnd(), win::WM_HSCROLL, win::SB_RIGHT, 0);
    EXPECT_EQ(list.GetTopIndex(), 30);
}

// The divider at a column's right edge: where it can be grabbed, and a drag that makes the column as wide
// as the pointer says, however far it goes while the mouse is captured.
TEST_F(ListCtrlTest, ADividerDraggedResizesItsColumnWithoutAColumnClick)
{
    fill(1);
    struct Hit {
        POINT point;
        int column;
        UINT flags;
    };
    // Name's divider stands at 100, Size's at 150.
    const Hit hits[] = {
        {{96, 5}, 0, HHT_ONHEADER}, {{97, 5}, 0, HHT_ONDIVIDER}, {{103, 5}, 0, HHT_ONDIVIDER},
        {{104, 5}, 1, HHT_ONHEADER}, {{149, 5}, 1, HHT_ONDIVIDER}, {{160, 5}, -1, HHT_NOWHERE},
        {{50, 25}, -1, HHT_NOWHERE}, // a row, not the header
    };
    for (const Hit& hit : hits) {
        UINT flags = 0;
        EXPECT_EQ(list.HitTestHeader(hit.point, &flags), hit.column) << hit.point.x << "," << hit.point.y;
        EXPECT_EQ(flags, hit.flags) << hit.point.x << "," << hit.point.y;
    }

    send(win::WM_LBUTTONDOWN, win::MK_LBUTTON, 98, 5);
    EXPECT_EQ(win::GetCapture(), list.hwnd());
    send(win::WM_MOUSEMOVE, win::MK_LBUTTON, 58, 5);
    EXPECT_EQ(list.GetColumn(0)->width, 60);
    send(win::WM_MOUSEMOVE, win::MK_LBUTTON, -20, 300); // beyond the window: no narrower than nothing
    EXPECT_EQ(list.GetColumn(0)->width, 0);
    send(win::WM_LBUTTONUP, 0, -20, 300);
    EXPECT_EQ(win::GetCapture(), nullptr);
    send(win::WM_MOUSEMOVE, 0, 90, 5);
    EXPECT_EQ(list.GetColumn(0)->width, 0);
    EXPECT_EQ(parent.take(), Lines{});

    // The hidden column's divider is still there to pull it open again.
    send(win::WM_LBUTTONDOWN, win::MK_LBUTTON, 1, 5);
    send(win::WM_MOUSEMOVE, win::MK_LBUTTON, 81, 5);
    send(win::WM_LBUTTONUP, 0, 81, 5);
    EXPECT_EQ(list.GetColumn(0)->width, 80);
    EXPECT_EQ(list.GetColumn(1)->width, 50);

    // Of two dividers at one edge (Size hidden at 80), the left side holds Name's, the right side Size's.
    list.SetColumnWidth(1, 0);
    UINT flags = 0;
    EXPECT_EQ(list.HitTestHeader({79, 5}, &flags), 0);
    EXPECT_EQ(list.HitTestHeader({80, 5}, &flags), 1);
    EXPECT_EQ(flags, HHT_ONDIVIDER);

    // Columns that go under a drag: it follows its own column, and ends with it.
    list.SetColumnWidth(1, 50);
    send(win::WM_LBUTTONDOWN, win::MK_LBUTTON, 129, 5); // Size's divider, at 130
    list.DeleteColumn(0);
    send(win::WM_MOUSEMOVE, win::MK_LBUTTON, 139, 5);
    EXPECT_EQ(list.GetColumn(0)->width, 60);
    list.DeleteColumn(0);
    EXPECT_EQ(win::GetCapture(), nullptr);
    list.SetView(LVS_LIST);
    EXPECT_EQ(list.HitTestHeader({80, 5}, &flags), -1);
    EXPECT_EQ(flags, HHT_NOWHERE);
}

// A list that handles its own header clicks, as a list that sorts itself does.
class SortingList : public ListCtrl {
public:
    std::vector<int> clickedColumns;

protected:
    bool reflectNotify(win::NMHDR& header, win::LRESULT& result) override
    {
        if (header.code != LVN_COLUMNCLICK)
            return false;
        clickedColumns.push_back(reinterpret_cast<NMLISTVIEW&>(header).iSubItem);
        result = 0;
        return true;
    }
};

TEST_F(ListCtrlTest, AListCanTakeItsOwnNotificationsBeforeTheParent)
{
    SortingList own;
    own.create(parent.hwnd(), 206);
    own.MoveWindow(0, 0, 250, 100);
    own.SetView(LVS_REPORT);
    own.InsertColumn(0, u"Name", LVCFMT_LEFT, 100);
    own.InsertItem(0, u"x");
    win::SendMessageW(own.hwnd(), win::WM_LBUTTONDOWN, 0, win::MAKELPARAM(10, 5));
    win::SendMessageW(own.hwnd(), win::WM_LBUTTONDOWN, 0, win::MAKELPARAM(10, 25));
    EXPECT_EQ(own.clickedColumns, (std::vector<int>{0}));
    EXPECT_EQ(parent.take(), (Lines{"changed 0 ->SF data 0"}));
}

TEST_F(ListCtrlTest, ManyRowsAreInsertedSelectedAndClearedInLinearTime)
{
    constexpr int count = 100000;
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < count; ++n) {
        list.InsertItem(n, u"name", 1);
        list.SetItemText(n, 1, u"12 bytes");
        list.SetItemData(n, n);
    }
    EXPECT_EQ(list.GetItemCount(), count);
    list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(parent.take().size(), 1u);
    int walked = 0;
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        ++walked;
    EXPECT_EQ(walked, count);
    list.EnsureVisible(count - 1, win::FALSE);
    for (int n = count - 1; n >= count / 2; --n)
        list.DeleteItem(n);
    EXPECT_EQ(list.GetSelectedCount(), static_cast<UINT>(count / 2));
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetSelectedCount(), 0u);
    EXPECT_EQ(list.GetTopIndex(), 0);
    // Quadratic work here would take minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

} // namespace
