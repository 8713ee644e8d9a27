/*
 * Keeps a list's rows, columns, selection and scroll position, and turns window messages into
 * changes of them and notifications. The rows hold state, image and data, while their texts live
 * in texts_ and are reached through a block that each row stores. Changes of state go through
 * setRowState, which gathers them so that they are reported once all rows have their new state.
 * Positions come from a ListLayout built from the present fields whenever one is needed.
 * Inserting, deleting and sorting rows raise revision_, by which a running sort notices that its
 * callback changed the list.
 */
#include "platform/ui/ListCtrl.h"

#include "platform/ui/KeySort.h"
#include "platform/ui/MergeSort.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <utility>

namespace ui {

int ListCtrl::InsertColumn(int index, std::u16string heading, int format, int width)
{
    if (index < 0)
        return -1;
    // An index past the end appends: with 3 columns, index 10 becomes 3, which is also what the
    // caller gets back.
    const std::size_t position = std::min<std::size_t>(static_cast<std::size_t>(index), columns_.size());
    columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(position),
                    {std::move(heading), format, std::max(0, width)});
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        Row& row = rows_[index];
        // The text store may answer with a different block, so the row must take the returned one;
        // the old one may no longer be its own.
        row.texts = texts_.insertColumn(row.texts, position);
    }
    dropWastedTexts();
    return static_cast<int>(position);
}

BOOL ListCtrl::DeleteColumn(int index)
{
    if (index < 0 || index >= GetColumnCount())
        return win::FALSE;
    const std::size_t position = static_cast<std::size_t>(index);
    columns_.erase(columns_.begin() + index);
    for (std::size_t at = 0; at < rows_.size(); ++at)
        texts_.eraseColumn(rows_[at].texts, position);
    dropWastedTexts();
    // A divider drag follows its column by index. Deleting the dragged column ends the drag;
    // deleting one before it moves the index down, so a drag of column 3 goes on as column 2 after
    // column 1 is deleted.
    if (dividerDrag_ && dividerDrag_->column == index)
        endDividerDrag();
    else if (dividerDrag_ && dividerDrag_->column > index)
        --dividerDrag_->column;
    // The columns are now narrower in total, so the old sideways scroll position may lie beyond
    // the new end.
    clampScroll();
    return win::TRUE;
}

std::optional<ListColumn> ListCtrl::GetColumn(int index) const
{
    if (index < 0 || index >= GetColumnCount())
        return std::nullopt;
    return columns_[static_cast<std::size_t>(index)];
}

BOOL ListCtrl::SetColumnWidth(int index, int width)
{
    if (index < 0 || index >= GetColumnCount())
        return win::FALSE;
    columns_[static_cast<std::size_t>(index)].width = std::max(0, width);
    clampScroll();
    return win::TRUE;
}

int ListCtrl::InsertItem(int index, std::u16string_view text, int image)
{
    // Room for every column at once: a row's texts are usually all set right after it is inserted.
    return InsertItem(index, text, image, columns_.size());
}

int ListCtrl::InsertItem(int index, std::u16string_view text, int image, std::size_t columnsFilled)
{
    if (index < 0)
        return -1;
    // Room is kept between 1 and the number of columns: with 3 columns, 0 becomes 1 and 10 becomes
    // 3. A list without columns still has room for one text, the row's own.
    const std::size_t room = std::clamp<std::size_t>(columnsFilled, 1, std::max<std::size_t>(1, columns_.size()));
    return insertRow(index, texts_.add(text, room), image);
}

int ListCtrl::InsertItem(int index, std::span<const std::u16string_view> texts, int image)
{
    if (index < 0)
        return -1;
    // Texts beyond the last column are dropped; without columns the first one is still kept.
    const std::size_t kept = std::min(texts.size(), std::max<std::size_t>(1, columns_.size()));
    return insertRow(index, texts_.add(texts.first(kept)), image);
}

// Takes over the block in `texts`, which the caller has already added to texts_. Both InsertItem
// paths end here, with `index` known not to be negative.
int ListCtrl::insertRow(int index, RowTexts::Block texts, int image)
{
    const int position = std::min(index, GetItemCount());
    Row row;
    row.texts = texts;
    row.image = image;
    try {
        rows_.insert(static_cast<std::size_t>(position), row);
    } catch (...) {
        // No row refers to the block after a failed insertion, so it is given back before the
        // exception goes on.
        texts_.release(row.texts);
        throw;
    }
    // Focus and anchor stay with their rows, not their indexes: with focus on 4, inserting at 2
    // moves it to 5. The value -1 (none) is below any position and stays as it is.
    if (focused_ >= position)
        ++focused_;
    if (anchor_ >= position)
        ++anchor_;
    ++revision_;
    return position;
}

BOOL ListCtrl::DeleteItem(int index)
{
    if (!validRow(index))
        return win::FALSE;
    // The row leaves without passing through setRowState, so the count of selected rows is
    // corrected here. Otherwise GetNextItem could search for a selection that is gone.
    if (rows_[static_cast<std::size_t>(index)].state & LVIS_SELECTED)
        --selectedCount_;
    // With focus on 5, deleting row 3 makes it 4, and deleting row 5 makes it -1. The focus does
    // not pass to a neighbour.
    for (int* kept : {&focused_, &anchor_}) {
        if (*kept == index)
            *kept = -1;
        else if (*kept > index)
            --*kept;
    }
    // The block is known through the row alone, so it must be released before the row is erased.
    texts_.release(rows_[static_cast<std::size_t>(index)].texts);
    rows_.erase(static_cast<std::size_t>(index));
    ++revision_;
    dropWastedTexts();
    clampScroll();
    return win::TRUE;
}

BOOL ListCtrl::DeleteAllItems()
{
    texts_.clear();
    rows_.clear();
    selectedCount_ = 0;
    focused_ = anchor_ = -1;
    firstLine_ = 0;
    ++revision_;
    return win::TRUE;
}

void ListCtrl::SetItemCount(int count)
{
    if (count <= 0)
        return;
    // Reserves memory and adds no rows; GetItemCount() stays the same. Texts are reserved for the
    // missing rows: a count of 1000 with 200 rows present asks for 800 more.
    rows_.reserve(static_cast<std::size_t>(count));
    // Room for every column: the slots of rows that fill fewer stay untouched, and cost no memory.
    if (static_cast<std::size_t>(count) > rows_.size())
        texts_.reserve(static_cast<std::size_t>(count) - rows_.size(), columns_.size());
}

BOOL ListCtrl::SetItemText(int index, int subItem, std::u16string_view text)
{
    // Subitem 0 is accepted even when there are no columns, because a row always has its own text.
    if (!validRow(index) || subItem < 0 || (subItem > 0 && subItem >= GetColumnCount()))
        return win::FALSE;
    Row& row = rows_[static_cast<std::size_t>(index)];
    row.texts = texts_.set(row.texts, static_cast<std::size_t>(subItem), text);
    dropWastedTexts();
    return win::TRUE;
}

std::u16string ListCtrl::GetItemText(int index, int subItem) const
{
    if (!validRow(index) || subItem < 0)
        return {};
    return std::u16string(texts_.text(rows_[static_cast<std::size_t>(index)].texts, static_cast<std::size_t>(subItem)));
}

// Moves the texts into a new store by copying each row's present block. A block belongs to the
// store that made it, so the rows' blocks and texts_ have to be replaced together.
void ListCtrl::copyTexts()
{
    RowTexts fresh;
    std::vector<RowTexts::Block> blocks;
    blocks.reserve(rows_.size());
    for (std::size_t index = 0; index < rows_.size(); ++index)
        blocks.push_back(fresh.copy(texts_, rows_[index].texts));
    // Nothing has changed until here: a failure above leaves the old texts in use.
    for (std::size_t index = 0; index < rows_.size(); ++index)
        rows_[index].texts = blocks[index];
    texts_ = std::move(fresh);
}

BOOL ListCtrl::SetItemImage(int index, int image)
{
    if (!validRow(index))
        return win::FALSE;
    rows_[static_cast<std::size_t>(index)].image = image;
    return win::TRUE;
}

int ListCtrl::GetItemImage(int index) const
{
    return validRow(index) ? rows_[static_cast<std::size_t>(index)].image : -1;
}

BOOL ListCtrl::SetItemData(int index, LPARAM data)
{
    if (!validRow(index))
        return win::FALSE;
    rows_[static_cast<std::size_t>(index)].data = data;
    return win::TRUE;
}

LPARAM ListCtrl::GetItemData(int index) const
{
    return validRow(index) ? rows_[static_cast<std::size_t>(index)].data : 0;
}

// Gives a row its whole new state and keeps selectedCount_ and focused_ in step with it. An
// unchanged row adds nothing to `changes`. The caller must pass `changes` on to report(), since no
// notification is sent from here.
void ListCtrl::setRowState(int index, UINT state, std::vector<Change>& changes)
{
    Row& row = rows_[static_cast<std::size_t>(index)];
    const UINT old = row.state;
    if (old == state)
        return;
    row.state = state;
    if ((old ^ state) & LVIS_SELECTED)
        (state & LVIS_SELECTED) ? ++selectedCount_ : --selectedCount_;
    // Rows may be updated in either order when the focus moves. If the new row came first,
    // focused_ no longer names the old one, and clearing the old row leaves it alone.
    if (state & LVIS_FOCUSED)
        focused_ = index;
    else if (focused_ == index)
        focused_ = -1;
    changes.push_back({index, old, state, row.data});
}

// Works from copies in `changes` rather than from the rows, because the receiver of a notification
// may change the list before the next one is sent.
void ListCtrl::report(const std::vector<Change>& changes)
{
    for (const Change& change : changes) {
        NMLISTVIEW info;
        info.iItem = change.index;
        info.uNewState = change.newState;
        info.uOldState = change.oldState;
        info.uChanged = LVIF_STATE;
        info.lParam = change.data;
        notify(info.hdr, LVN_ITEMCHANGED);
    }
}

// `target` gets a row's index and present state and returns its complete new state, so bits it
// wants kept must be in the result.
template <class Target>
void ListCtrl::updateRows(Target target)
{
    std::vector<Change> changes;
    for (int index = 0; index < GetItemCount(); ++index)
        setRowState(index, target(index, rows_[static_cast<std::size_t>(index)].state), changes);
    report(changes);
}

BOOL ListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    mask &= LVIS_STATEMASK;
    std::vector<Change> changes;
    if (index == -1) {
        // One row at most has the focus, so a request to focus all rows leaves the focus bit out.
        // Taking the focus away from all rows still works.
        if (state & LVIS_FOCUSED)
            mask &= ~LVIS_FOCUSED;
        for (int row = 0; row < GetItemCount(); ++row)
            setRowState(row, (rows_[static_cast<std::size_t>(row)].state & ~mask) | (state & mask), changes);
        // A change of all rows is told in one notification with item -1, however many rows it
        // touched, and in none when nothing changed.
        if (!changes.empty()) {
            NMLISTVIEW info;
            info.iItem = -1;
            info.uNewState = state & mask;
            info.uChanged = LVIF_STATE;
            notify(info.hdr, LVN_ITEMCHANGED);
        }
        return win::TRUE;
    }
    if (!validRow(index))
        return win::FALSE;
    const UINT target = (rows_[static_cast<std::size_t>(index)].state & ~mask) | (state & mask);
    // The row that had the focus loses it before the new one gets it, and both changes are
    // reported.
    if ((target & LVIS_FOCUSED) && focused_ >= 0 && focused_ != index)
        setRowState(focused_, rows_[static_cast<std::size_t>(focused_)].state & ~LVIS_FOCUSED, changes);
    setRowState(index, target, changes);
    // Notifications go out in row order: a focus moving from row 5 to row 2 is recorded as 5, 2
    // and reported as 2, 5.
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.index < b.index; });
    report(changes);
    return win::TRUE;
}

UINT ListCtrl::GetItemState(int index, UINT mask) const
{
    return validRow(index) ? rows_[static_cast<std::size_t>(index)].state & mask : 0;
}

int ListCtrl::GetNextItem(int start, UINT flags) const
{
    flags &= LVIS_STATEMASK;
    // The search begins behind `start`, so -1 begins at row 0 and a found index can be passed back
    // in to get the next match.
    const int from = std::max(start + 1, 0);
    if ((flags & LVNI_SELECTED) && selectedCount_ == 0)
        return -1;
    // The focused row's index is known, so asking for the focus alone needs no walk over the rows.
    // With other flags a row must have all of them; without flags the next row matches.
    if (flags == LVNI_FOCUSED)
        return focused_ >= from ? focused_ : -1;
    for (int index = from; index < GetItemCount(); ++index) {
        if ((rows_[static_cast<std::size_t>(index)].state & flags) == flags)
            return index;
    }
    return -1;
}

BOOL ListCtrl::SetView(UINT view)
{
    if (view > LVS_TYPEMASK)
        return win::FALSE;
    view_ = view;
    // A line holds a different number of items in another view, so the old scroll position would
    // point elsewhere; both directions start again from 0.
    firstLine_ = 0;
    scrollX_ = 0;
    return win::TRUE;
}

namespace {

// Each row's data travels with its index, so that the comparisons read one array and the rows themselves
// move once, when the order is known; while the callback runs they stand as they were.
struct DataRow {
    LPARAM data;
    std::size_t row;
};

// The data is the caller's, and usually the address of what the callback reads: fetching it early costs
// nothing when it is not (a prefetch never faults).
void prefetchData(LPARAM data) { __builtin_prefetch(reinterpret_cast<const void*>(data)); }

// Sorts each run of rows with equal keys by `compare`, in place.
template <class Compare>
void sortTies(std::vector<KeyedRow>& order, const std::vector<LPARAM>& data, Compare compare)
{
    std::vector<DataRow> tied;
    for (std::size_t start = 0; start < order.size();) {
        std::size_t end = start + 1;
        while (end < order.size() && order[end].key == order[start].key)
            ++end;
        if (end - start > 1) {
            tied.clear();
            for (std::size_t i = start; i < end; ++i)
                tied.push_back({data[order[i].row], order[i].row});
            mergeSort(tied, compare, [](const DataRow& keyed) { prefetchData(keyed.data); });
            for (std::size_t i = start; i < end; ++i)
                order[i].row = tied[i - start].row;
        }
        start = end;
    }
}

} // namespace

BOOL ListCtrl::SortItems(PFNLVCOMPARE compare, LPARAM sortParam, PFNLVSORTKEY sortKey, KeyTies ties)
{
    if (!compare)
        return win::FALSE;
    // The callbacks are the caller's code and may insert, delete or sort while they run. A changed
    // revision_ then means that the collected row numbers are stale, so the sort gives up with
    // FALSE and leaves the rows as it finds them.
    const unsigned long before = revision_;
    const std::size_t count = rows_.size();
    const auto less = [&](const DataRow& a, const DataRow& b) { return compare(a.data, b.data, sortParam) < 0; };
    if (sortKey) {
        std::vector<KeyedRow> order;
        order.reserve(count);
        // What the key function reads lies anywhere: a few rows ahead are fetched while it reads one.
        constexpr std::size_t ahead = 16;
        // The revision is tested before each row is read, since a key function that deletes rows
        // would leave `count` too high.
        for (std::size_t row = 0; row < count && revision_ == before; ++row) {
            if (row + ahead < count)
                prefetchData(rows_[row + ahead].data);
            order.push_back({sortKey(rows_[row].data, sortParam), row});
        }
        if (revision_ != before || order.size() != rows_.size())
            return win::FALSE;
        sortByKey(order);
        // Otherwise rows with equal keys keep the order they had, because sortByKey is stable.
        if (ties == KeyTies::askTheCallback) {
            std::vector<LPARAM> data;
            data.reserve(count);
            for (std::size_t row = 0; row < count; ++row)
                data.push_back(rows_[row].data);
            sortTies(order, data, less);
            if (revision_ != before || order.size() != rows_.size())
                return win::FALSE;
        }
        arrangeRows(order);
        return win::TRUE;
    }
    std::vector<DataRow> order;
    order.reserve(count);
    for (std::size_t row = 0; row < count; ++row)
        order.push_back({rows_[row].data, row});
    mergeSort(order, less, [](const DataRow& keyed) { prefetchData(keyed.data); });
    if (revision_ != before || order.size() != rows_.size())
        return win::FALSE;
    arrangeRows(order);
    return win::TRUE;
}

// `order` must name each row exactly once, since the rows are moved out of the old array. Both
// kinds of sort entry fit, as `row` is all that is read from them.
template <class Sorted>
void ListCtrl::arrangeRows(const std::vector<Sorted>& order)
{
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    focused_ = -1;
    // The rows are gathered in their new order, from all over the old array: fetching a few rows ahead
    // lets those reads overlap instead of waiting for each in turn.
    constexpr std::size_t ahead = 16;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i + ahead < order.size())
            __builtin_prefetch(&rows_[order[i + ahead].row]);
        const std::size_t row = order[i].row;
        // The focus stays with its row: the place about to be filled becomes focused_.
        if (focused_ < 0 && (rows_[row].state & LVIS_FOCUSED))
            focused_ = static_cast<int>(sorted.size());
        sorted.push_back(std::move(rows_[row]));
    }
    rows_.assign(std::move(sorted));
    anchor_ = focused_;
    // Counts as a change of the list too, so a sort started inside another sort's callback makes
    // the outer one give up.
    ++revision_;
}

ListLayout ListCtrl::layout() const
{
    LONG width = 0;
    for (const ListColumn& column : columns_)
        width += column.width;
    return ListLayout(view_, clientSize(), width, GetItemCount(), firstLine_, scrollX_);
}

int ListCtrl::HitTest(POINT point, UINT* flags) const
{
    const int index = layout().hitTest(point);
    if (flags)
        *flags = index >= 0 ? LVHT_ONITEM : LVHT_NOWHERE;
    return index;
}

BOOL ListCtrl::GetItemRect(int index, RECT* rect) const
{
    if (!validRow(index) || !rect)
        return win::FALSE;
    *rect = layout().itemRect(index);
    return win::TRUE;
}

int ListCtrl::GetTopIndex() const { return rows_.empty() ? 0 : firstLine_ * layout().itemsPerLine(); }

int ListCtrl::GetCountPerPage() const
{
    const ListLayout current = layout();
    return current.linesPerPage() * current.itemsPerLine();
}

BOOL ListCtrl::EnsureVisible(int index, BOOL)
{
    if (!validRow(index))
        return win::FALSE;
    // The layout names the first line that shows the row; clamping then keeps it within the scroll
    // range.
    firstLine_ = layout().firstLineShowing(index);
    clampScroll();
    return win::TRUE;
}

ImageList* ListCtrl::SetImageList(ImageList* images, int which)
{
    if (which == LVSIL_NORMAL)
        return std::exchange(normalImages_, images);
    if (which == LVSIL_SMALL)
        return std::exchange(smallImages_, images);
    return nullptr;
}

ImageList* ListCtrl::GetImageList(int which) const
{
    return which == LVSIL_NORMAL ? normalImages_ : which == LVSIL_SMALL ? smallImages_ : nullptr;
}

BOOL ListCtrl::GetHeaderItemRect(int column, RECT* rect) const
{
    if (column < 0 || column >= GetColumnCount() || !rect)
        return win::FALSE;
    *rect = header().itemRect(column);
    return win::TRUE;
}

int ListCtrl::HitTestHeader(POINT point, UINT* flags) const
{
    if (view_ != LVS_REPORT) {
        if (flags)
            *flags = HHT_NOWHERE;
        return -1;
    }
    return header().hitTest(point, flags);
}

int ListCtrl::columnAt(LONG x) const
{
    // Turns a window position into one along the whole row. Scrolled by 30, with widths 100 and
    // 50, x 80 becomes 110 and lies in column 1. A column of width 0 is never hit.
    x += scrollX_;
    LONG right = 0;
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        right += columns_[column].width;
        if (x >= 0 && x < right)
            return static_cast<int>(column);
    }
    return -1;
}

void ListCtrl::clickRow(int hit, WPARAM keys)
{
    const bool control = keys & win::MK_CONTROL;
    const bool shift = keys & win::MK_SHIFT;
    if (hit < 0) {
        // A click beside the rows clears the selection but leaves focus and anchor; with Ctrl or
        // Shift held it does nothing.
        if (!control && !shift)
            updateRows([](int, UINT state) { return state & ~LVIS_SELECTED; });
        return;
    }
    if (shift) {
        // The range runs from the anchor, or else the focused row, or else the clicked row alone.
        const int from = validRow(anchor_) ? anchor_ : validRow(focused_) ? focused_ : hit;
        const int low = std::min(from, hit);
        const int high = std::max(from, hit);
        updateRows([&](int index, UINT state) {
            if (index >= low && index <= high)
                state |= LVIS_SELECTED;
            else if (!control)
                state &= ~LVIS_SELECTED;
            return index == hit ? state | LVIS_FOCUSED : state & ~LVIS_FOCUSED;
        });
        // The anchor stays, so the next Shift click measures from the same row: with anchor 2,
        // clicking 5 selects 2 to 5, and then clicking 1 selects 1 to 2. With Ctrl held too, rows
        // outside the range keep their selection.
        anchor_ = from;
        return;
    }
    updateRows([&](int index, UINT state) {
        // Ctrl toggles the clicked row and leaves the others selected as they were; a plain click
        // selects it alone. The focus goes to it in both cases, even when Ctrl has just deselected
        // it.
        if (index == hit)
            return (control ? state ^ LVIS_SELECTED : state | LVIS_SELECTED) | LVIS_FOCUSED;
        return control ? state & ~LVIS_FOCUSED : state & ~(LVIS_SELECTED | LVIS_FOCUSED);
    });
    anchor_ = hit;
}

void ListCtrl::pressHeader(UINT message, POINT point)
{
    if (message != win::WM_LBUTTONDOWN)
        return;
    UINT where = 0;
    const int column = header().hitTest(point, &where);
    if (where == HHT_ONDIVIDER) {
        dividerDrag_ = DividerDrag{column, point.x, columns_[static_cast<std::size_t>(column)].width};
        // With the capture, moves and the release reach this window even when the pointer leaves
        // it during the drag.
        win::SetCapture(hwnd());
        return;
    }
    NMLISTVIEW info;
    info.iItem = -1;
    info.iSubItem = column;
    info.ptAction = point;
    notify(info.hdr, LVN_COLUMNCLICK);
}

void ListCtrl::dragDivider(LONG x)
{
    const DividerDrag drag = *dividerDrag_;
    // The width is worked out from the start of the drag, not from the last move, so clamping adds
    // up no error. From width 80 pressed at 200, x 150 gives 30 and x 100 gives -20, which becomes
    // 0; going back to 150 gives 30 again.
    SetColumnWidth(drag.column, drag.startWidth + (x - drag.pressX));
}

void ListCtrl::endDividerDrag()
{
    // The drag is dropped before the capture, so the WM_CAPTURECHANGED that follows a release
    // finds nothing left to end.
    dividerDrag_.reset();
    if (win::GetCapture() == hwnd())
        win::ReleaseCapture();
}

void ListCtrl::press(UINT message, WPARAM keys, POINT point)
{
    win::SetFocus(hwnd());
    const SIZE client = clientSize();
    // In report view the header covers the top of the window, so a press there must not reach the
    // rows, even one that pressHeader ignores.
    if (view_ == LVS_REPORT && point.y >= 0 && point.y < ListLayout::headerHeight && point.x >= 0 &&
        point.x < client.cx) {
        pressHeader(message, point);
        return;
    }
    const int hit = layout().hitTest(point);
    if (message == win::WM_RBUTTONDOWN) {
        // A right click on an unselected row selects that row alone. On a selected row it moves
        // just the focus, so a menu opened for the click can apply to the whole selection.
        if (hit >= 0 && !(GetItemState(hit, LVIS_SELECTED))) {
            updateRows([&](int index, UINT state) {
                return index == hit ? state | LVIS_SELECTED | LVIS_FOCUSED : state & ~(LVIS_SELECTED | LVIS_FOCUSED);
            });
            anchor_ = hit;
        } else if (hit >= 0) {
            SetItemState(hit, LVIS_FOCUSED, LVIS_FOCUSED);
        } else if (!(keys & (win::MK_CONTROL | win::MK_SHIFT))) {
            updateRows([](int, UINT state) { return state & ~LVIS_SELECTED; });
        }
    } else {
        clickRow(hit, keys);
    }
    // A single left press is told through the state changes alone; right and double clicks are
    // also reported as clicks, with item -1 when they miss the rows.
    if (message == win::WM_LBUTTONDOWN)
        return;
    NMITEMACTIVATE info;
    info.iItem = hit;
    info.iSubItem = view_ == LVS_REPORT ? columnAt(point.x) : 0;
    info.ptAction = point;
    info.uKeyFlags = ((keys & win::MK_CONTROL) ? LVKF_CONTROL : 0) | ((keys & win::MK_SHIFT) ? LVKF_SHIFT : 0);
    notify(info.hdr, message == win::WM_RBUTTONDOWN ? NM_RCLICK : NM_DBLCLK);
}

LRESULT ListCtrl::notify(win::NMHDR& header, UINT code)
{
    header = {hwnd(), static_cast<win::UINT_PTR>(win::GetDlgCtrlID(hwnd())), code};
    LRESULT result = 0;
    // The control itself gets the first chance to answer; the parent is asked when it does not.
    // Without a window the result is 0.
    if (reflectNotify(header, result))
        return result;
    return hwnd() ? win::notifyParent(header) : 0;
}

LRESULT ListCtrl::windowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
    case win::WM_RBUTTONDOWN:
        press(message, wParam, {win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)});
        return 0;
    case win::WM_KEYDOWN: {
        NMLVKEYDOWN key;
        key.wVKey = static_cast<WORD>(wParam);
        // Keys are passed on as notifications and change neither focus nor selection here.
        notify(key.hdr, LVN_KEYDOWN);
        return 0;
    }
    case win::WM_MOUSEMOVE:
        if (!dividerDrag_)
            break;
        dragDivider(win::GET_X_LPARAM(lParam));
        return 0;
    case win::WM_LBUTTONUP:
        if (!dividerDrag_)
            break;
        endDividerDrag();
        return 0;
    case win::WM_CAPTURECHANGED:
        // Another window may take the capture in the middle of a drag. The drag then ends with the
        // width reached so far.
        dividerDrag_.reset();
        break;
    case win::WM_HSCROLL:
        scrollSideways(win::LOWORD(wParam), win::HIWORD(wParam));
        return 0;
    case LVM_SCROLL:
        // Both distances are signed, so they pass through int: a negative one would otherwise not
        // be read as negative from the unsigned wParam.
        return Scroll({static_cast<LONG>(static_cast<int>(wParam)), static_cast<LONG>(static_cast<int>(lParam))});
    case win::WM_SIZE:
        // A larger window shows more at once, which can leave the scroll position beyond its new
        // limit.
        clampScroll();
        break;
    default:
        break;
    }
    return PlacedWindow::windowProc(message, wParam, lParam);
}

} // namespace ui
