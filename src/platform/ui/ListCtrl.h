#pragma once

#include "platform/ui/GapVector.h"
#include "platform/ui/ListHeader.h"
#include "platform/ui/ListLayout.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PlacedWindow.h"
#include "platform/ui/RowTexts.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class ImageList;

using win::BOOL;
using win::LRESULT;
using win::WPARAM;

// A list control: columns, and rows with a text per column, an image, a data value and the states
// selected, focused, cut and drop-highlighted (at most one row is focused). It shows its rows in one of
// four views, laid out as ListLayout describes, and tells its parent about state changes, clicks and keys
// through WM_NOTIFY. Multiple selection is allowed. The details view scrolls sideways as far as its
// columns reach beyond the window, so that every heading can be reached.
//
// State changes are applied first and then reported, one LVN_ITEMCHANGED per row that changed, in row
// order (a change of every row at once is reported once); a handler therefore sees the final state.
class ListCtrl : public PlacedWindow {
public:
    ListCtrl() = default;
    ~ListCtrl() override = default;

    // Column `index` moves, with the texts of every row, one place to the right. Positions beyond the
    // last append. The new column's position, or -1.
    int InsertColumn(int index, std::u16string heading, int format, int width);
    BOOL DeleteColumn(int index);
    int GetColumnCount() const noexcept { return static_cast<int>(columns_.size()); }
    std::optional<ListColumn> GetColumn(int index) const;
    BOOL SetColumnWidth(int index, int width);

    // Rows beyond the last append. The new row's index, or -1 for a negative index.
    int InsertItem(int index, std::u16string_view text, int image = 0);
    // The same, with room for the texts of the first `columnsFilled` columns only (the row's own text
    // counting as the first): a fill that sets few texts per row keeps each row small. Later texts still
    // fit; they take more room then.
    int InsertItem(int index, std::u16string_view text, int image, std::size_t columnsFilled);
    // A row and its texts by column at once, the first being the row's own: as InsertItem and then
    // SetItemText for each further text, with room for those texts only. Texts beyond the last column are
    // left out, as SetItemText refuses them.
    int InsertItem(int index, std::span<const std::u16string_view> texts, int image);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    // Makes room for `count` rows in all, so that a fill of that many moves no row; adds no row.
    void SetItemCount(int count);
    int GetItemCount() const noexcept { return static_cast<int>(rows_.size()); }

    // Subitem 0 is the row's own text; subitem n the text in column n, which must exist.
    // The list keeps a copy of the text.
    BOOL SetItemText(int index, int subItem, std::u16string_view text);
    // Empty for a row or subitem that does not exist.
    std::u16string GetItemText(int index, int subItem) const;
    BOOL SetItemImage(int index, int image);
    // -1 for a row that does not exist.
    int GetItemImage(int index) const;
    BOOL SetItemData(int index, LPARAM data);
    LPARAM GetItemData(int index) const;

    // Sets the bits of `mask` (within LVIS_STATEMASK) to those of `state`. Index -1 means every row; the
    // change is then reported once, with iItem -1, and it may take the focus away but never give it.
    // Focusing a row takes the focus from the row that had it.
    BOOL SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const;
    // The first row after `start` (-1: from the first row) that has every state in `flags`; LVNI_ALL: the
    // next row. -1 when there is none.
    int GetNextItem(int start, UINT flags) const;
    UINT GetSelectedCount() const noexcept { return selectedCount_; }

    UINT GetView() const noexcept { return view_; }
    // LVS_ICON, LVS_REPORT, LVS_SMALLICON or LVS_LIST; the list scrolls back to its start.
    BOOL SetView(UINT view);

    // Reorders the rows by `compare`, asked with the rows' data values. Whatever it answers, every row is
    // kept exactly once; rows it reports equal keep their order. FALSE without a callback, or when the
    // callback changed the rows (nothing is reordered then). With `sortKey`, whose keys must order the
    // rows as `compare` does, the list asks it once per row and sorts by the keys; `compare` is then asked
    // only between rows of equal keys, and only when `ties` says so.
    BOOL SortItems(PFNLVCOMPARE compare, LPARAM sortParam, PFNLVSORTKEY sortKey = nullptr,
        KeyTies ties = KeyTies::equalRows);

    // The row at a point of the client area (flags LVHT_ONITEM), or -1 (LVHT_NOWHERE).
    int HitTest(POINT point, UINT* flags = nullptr) const;
    // The whole cell of a row in client coordinates, in the current view and scroll position.
    BOOL GetItemRect(int index, RECT* rect) const;
    // The first row of the first visible line.
    int GetTopIndex() const;
    int GetCountPerPage() const;
    // Scrolls as little as possible to show the row entirely (downwards; in the list view sideways).
    BOOL EnsureVisible(int index, BOOL partialOK);
    // Scrolls as LVM_SCROLL does, by size.cx pixels sideways and size.cy pixels down.
    BOOL Scroll(SIZE size);
    // The position of scroll bar SB_HORZ or SB_VERT, and the greatest it takes: in the details view
    // pixels sideways and rows down, in the list view columns of items sideways, in the icon views lines
    // down. 0 for a bar the view does not have.
    int GetScrollPos(int bar) const;
    int GetScrollLimit(int bar) const;

    // A column's heading in client coordinates, where the sideways scroll puts it.
    BOOL GetHeaderItemRect(int column, RECT* rect) const;
    // The column whose heading or divider is at a point of the details view's header (flags HHT_ONHEADER
    // or HHT_ONDIVIDER), or -1 (HHT_NOWHERE).
    int HitTestHeader(POINT point, UINT* flags = nullptr) const;

    // The images of the icon view (LVSIL_NORMAL) and of the other views (LVSIL_SMALL); the list does not
    // own them. Answers the previous list.
    ImageList* SetImageList(ImageList* images, int which);
    ImageList* GetImageList(int which) const;

protected:
    // The default handling of input:
    // - a left press (and a double click) takes the focus. In the details view, a press on the header
    //   sends LVN_COLUMNCLICK with the column, or -1 beyond the last column; a press on a divider
    //   instead drags it, with the mouse captured, until the button is released: the column is as wide
    //   as the pointer makes it at each move (never less than 0). On a row it selects and
    //   focuses the row and deselects the others; with Ctrl it toggles the row instead, with Shift it
    //   selects the range from the last row clicked without Shift (only adding to the selection with
    //   Ctrl as well). A plain press beside the rows deselects all. A double click then sends NM_DBLCLK.
    // - a right press takes the focus; on a row that is not selected it selects only that row (a plain
    //   press beside the rows deselects all), then it sends NM_RCLICK.
    // - a key press sends LVN_KEYDOWN.
    // - WM_HSCROLL scrolls sideways: a line (ListLayout::sidewaysLine pixels in the details view, a column
    //   of items in the list view), a page (the window's width, or the columns it shows), to the
    //   position in the high word, or to either end. LVM_SCROLL scrolls as Scroll does.
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Fills in the header (the list's window and identifier, `code`) and sends it to the parent as
    // WM_NOTIFY, after offering it to reflectNotify; the parent's answer, 0 without a window.
    LRESULT notify(win::NMHDR& header, UINT code);
    // Every notification the list sends comes here first; answering true keeps it from the parent, with
    // `result` as its answer.
    virtual bool reflectNotify(win::NMHDR& header, LRESULT& result)
    {
        (void)header;
        (void)result;
        return false;
    }

private:
    // A sort moves every row: 24 bytes, the texts elsewhere.
    struct Row {
        LPARAM data = 0;
        RowTexts::Block texts = RowTexts::kNoTexts;
        int image = 0;
        UINT state = 0;
    };
    struct Change {
        int index;
        UINT oldState;
        UINT newState;
        LPARAM data;
    };

    // A divider being dragged: its column, where the press was and the width the column had then.
    struct DividerDrag {
        int column;
        LONG pressX;
        int startWidth;
    };

    bool validRow(int index) const noexcept { return index >= 0 && index < GetItemCount(); }
    ListLayout layout() const;
    ListHeader header() const noexcept { return ListHeader(columns_, scrollX_, clientSize()); }
    // The column under x of the rows, or -1.
    int columnAt(LONG x) const;
    void clampScroll();
    void setScrollPos(int bar, int position);
    void scrollSideways(WORD request, WORD position);
    void pressHeader(UINT message, POINT point);
    void dragDivider(LONG x);
    void endDividerDrag();
    // Gives row `index` the state `state`, keeping the counts, and records the change.
    void setRowState(int index, UINT state, std::vector<Change>& changes);
    void report(const std::vector<Change>& changes);
    // Gives every row the state `target` computes from its index and state, reporting the changes.
    template <class Target>
    void updateRows(Target target);
    void press(UINT message, WPARAM keys, POINT point);
    // Moves the rows into the order of `sorted`, whose elements name each row once by their `row`.
    template <class Sorted>
    void arrangeRows(const std::vector<Sorted>& sorted);
    void clickRow(int hit, WPARAM keys);
    // Puts a row with its texts' block at `index` (at least 0).
    int insertRow(int index, RowTexts::Block texts, int image);
    // Copies the rows' texts into fresh room once as much room is wasted as used.
    void dropWastedTexts()
    {
        if (texts_.wasteful())
            copyTexts();
    }
    void copyTexts();

    std::vector<ListColumn> columns_;
    // Deleting the rows of a selection one by one, top down, moves each row once in all.
    GapVector<Row> rows_;
    RowTexts texts_;
    UINT view_ = LVS_ICON;
    UINT selectedCount_ = 0;
    int focused_ = -1;
    // The row a Shift click extends from.
    int anchor_ = -1;
    int firstLine_ = 0;
    // Details view: how far the header and rows are scrolled to the left, in pixels.
    LONG scrollX_ = 0;
    std::optional<DividerDrag> dividerDrag_;
    // Counts changes of the rows' number and order, so that a sort notices a callback that made one.
    unsigned long revision_ = 0;
    ImageList* normalImages_ = nullptr;
    ImageList* smallImages_ = nullptr;
};

} // namespace ui
