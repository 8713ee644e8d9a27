/*
 * Keeps items linked to their parent, children and siblings, and serves callers who name them by
 * handle. Each handle is first looked up in the item store, so one of a deleted item gives null,
 * FALSE or an empty answer. An insertion finds its place, creates the item, links it and then
 * updates the parent's sorted index, which lives only while the children are in order; without it
 * a sorted insertion walks the siblings. Selection changes pass through changeSelection, whose
 * notification lets the parent call back in, so item pointers held across it may be stale. Rows
 * are not stored but counted by walking the expanded items.
 */
#include "platform/ui/TreeCtrl.h"

#include "platform/ui/TextNoCase.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <new>
#include <utility>

namespace ui {

namespace {

// The order of a text (with its key) against an item's, the keys deciding whenever they differ.
int compareWithItem(std::u16string_view text, std::uint64_t key, const TreeItem& item, std::size_t& comparisons)
{
    ++comparisons;
    // The key holds the first four folded units: "Alpha" against "alpine" is settled here by 'h' <
    // 'i', while "Report1" and "report2" share a key and need the full comparison.
    if (key != item.sortKey)
        return key < item.sortKey ? -1 : 1;
    return compareNoCase(text, item.text);
}

int compareItems(const TreeItem& a, const TreeItem& b, std::size_t& comparisons)
{
    return compareWithItem(a.text, a.sortKey, b, comparisons);
}

bool isPlace(HTREEITEM handle)
{
    // No item's id equals one of these: as numbers they are negative, and the store's largest
    // generation leaves an id's top bit clear.
    return handle == TVI_ROOT || handle == TVI_FIRST || handle == TVI_LAST || handle == TVI_SORT;
}

} // namespace

HTREEITEM TreeCtrl::handle(const Item* item)
{
    return item ? reinterpret_cast<HTREEITEM>(item->id) : nullptr;
}

TreeCtrl::Item* TreeCtrl::find(HTREEITEM handle) const
{
    if (!handle || isPlace(handle))
        return nullptr;
    return items_.find(reinterpret_cast<std::uintptr_t>(handle));
}

// Null stands for the top level just as TVI_ROOT does; a stale handle gives null, which makes the
// insertion fail.
TreeCtrl::Item* TreeCtrl::findParent(HTREEITEM handle)
{
    return handle == TVI_ROOT || !handle ? &root_ : find(handle);
}

bool TreeCtrl::contains(const Item* ancestor, const Item* item) const
{
    // An item counts as containing itself. The walk ends past root_, whose parent is null.
    for (; item; item = item->parent) {
        if (item == ancestor)
            return true;
    }
    return false;
}

HTREEITEM TreeCtrl::InsertItem(std::u16string text, HTREEITEM parent, HTREEITEM insertAfter)
{
    return InsertItem(std::move(text), 0, 0, parent, insertAfter);
}

HTREEITEM TreeCtrl::InsertItem(std::u16string text, int image, int selectedImage, HTREEITEM parent,
                               HTREEITEM insertAfter)
{
    Item* under = findParent(parent);
    if (!under)
        return nullptr;
    // The key is taken while `text` still has its characters; they move into the item below.
    const std::uint64_t key = noCaseKey(text);
    // Null means the front of the list, which also suits TVI_LAST under a parent without children.
    Item* after = nullptr;
    // A sorted insertion among sorted children takes the place its look-up found, in the index too; it is
    // in order by the look-up itself.
    const bool indexed = insertAfter == TVI_SORT && under->childrenSorted;
    SortedSiblings::Place place;
    if (insertAfter == TVI_LAST) {
        after = under->lastChild;
    } else if (indexed) {
        place = sortedIndexPlace(*under, text, key);
        after = under->sortedChildren.itemBefore(place);
        // The neighbours are linked to the new item below: their lines come while it is made.
        __builtin_prefetch(after, 1);
        __builtin_prefetch(under->sortedChildren.itemAt(place), 1);
    } else if (insertAfter == TVI_SORT) {
        after = unsortedPlace(*under, text, key);
    } else if (insertAfter != TVI_FIRST) {
        // A place under another parent is refused before an item is created, so the failed call
        // leaves the tree as it was.
        after = find(insertAfter);
        if (!after || after->parent != under)
            return nullptr;
    }
    // Creating an item moves no other item, so `under` and `after` stay valid.
    Item& item = items_.create();
    item.sortKey = key;
    item.text = std::move(text);
    item.image = image;
    item.selectedImage = selectedImage;
    // The links come first because indexChild compares the item with its new neighbours.
    link(*under, after, item);
    if (indexed)
        indexChildAt(*under, place, item);
    else
        indexChild(*under, item);
    return handle(&item);
}

SortedSiblings::Place TreeCtrl::sortedIndexPlace(const Item& parent, const std::u16string& text, std::uint64_t key)
{
    const SortedSiblings& index = parent.sortedChildren;
    // Both ends are tried before the search: adding "Fig" to "apple" and "fig" takes two
    // comparisons and, as equal texts go behind, ends at the back.
    if (!parent.firstChild || compareWithItem(text, key, *parent.firstChild, comparisons_) < 0)
        return index.begin();
    // Names that come in order go last without a search.
    if (compareWithItem(text, key, *parent.lastChild, comparisons_) >= 0)
        return index.end();
    return index.upperBound(text, key, comparisons_);
}

// In front of the first sibling whose text is greater.
TreeCtrl::Item* TreeCtrl::unsortedPlace(Item& parent, const std::u16string& text, std::uint64_t key)
{
    if (!parent.firstChild || compareWithItem(text, key, *parent.firstChild, comparisons_) < 0)
        return nullptr;
    Item* after = parent.firstChild;
    // The walk stops at the first greater sibling even if smaller ones follow: "c" among "b", "d",
    // "a" goes behind "b".
    while (after->next && compareWithItem(text, key, *after->next, comparisons_) >= 0)
        after = after->next;
    return after;
}

// Puts `item` behind `after`, or at the front for null. Its own links are set before the
// neighbours' are rewritten, since `next` is read from them. Where a neighbour is absent the
// parent's firstChild or lastChild is set instead, so a sole child becomes both.
void TreeCtrl::link(Item& parent, Item* after, Item& item)
{
    item.parent = &parent;
    item.prev = after;
    item.next = after ? after->next : parent.firstChild;
    (item.prev ? item.prev->next : parent.firstChild) = &item;
    (item.next ? item.next->prev : parent.lastChild) = &item;
}

void TreeCtrl::indexChild(Item& parent, Item& item)
{
    if (!parent.childrenSorted)
        return;
    // The other children were in order already, so only the two neighbours can show a break. Equal
    // texts are not a break.
    if ((item.prev && compareItems(*item.prev, item, comparisons_) > 0) ||
        (item.next && compareItems(item, *item.next, comparisons_) > 0)) {
        dropIndex(parent);
        return;
    }
    // The index only saves time: when memory runs out the item stays linked and the parent goes on
    // without an index.
    try {
        parent.sortedChildren.add(item, indexShape_, comparisons_);
    } catch (const std::bad_alloc&) {
        dropIndex(parent);
    }
}

void TreeCtrl::indexChildAt(Item& parent, const SortedSiblings::Place& place, Item& item)
{
    try {
        parent.sortedChildren.insert(place, item, indexShape_);
    } catch (const std::bad_alloc&) {
        dropIndex(parent);
    }
}

void TreeCtrl::dropIndex(Item& parent) noexcept
{
    // The flag does not come back when the order happens to be right again, only when the parent
    // has lost all its children.
    parent.childrenSorted = false;
    parent.sortedChildren.clear();
}

void TreeCtrl::unlink(Item& item)
{
    Item& parent = *item.parent;
    if (parent.childrenSorted)
        parent.sortedChildren.remove(item, comparisons_);
    (item.prev ? item.prev->next : parent.firstChild) = item.next;
    (item.next ? item.next->prev : parent.lastChild) = item.prev;
    item.prev = item.next = nullptr;
    // An empty list counts as sorted, so a parent that had dropped its index can keep one again.
    // It must not stay expanded either, as Expand refuses items without children and could not
    // collapse it.
    if (!parent.firstChild) {
        parent.expanded = false;
        parent.childrenSorted = true;
    }
}

// Deletes leaves first, walking down to the first leaf each time: constant extra space whatever the depth.
void TreeCtrl::destroySubtree(Item& top)
{
    // Only the outer parent's index needs updating; the indexes inside the subtree go with their
    // items.
    unlink(top);
    Item* item = &top;
    for (;;) {
        while (item->firstChild)
            item = item->firstChild;
        // These are read before destroy resets the item. With B and D under top A, and C under B,
        // the order is C, B, D, A.
        Item* const parent = item->parent;
        Item* const next = item->next;
        const bool last = item == &top;
        if (!last) {
            // The item is its parent's first child whenever the loop gets here, so it comes off
            // the front of the list.
            parent->firstChild = next;
            (next ? next->prev : parent->lastChild) = nullptr;
        }
        // DeleteItem has moved the selection away, but the parent may have put it back into the
        // subtree while it was notified.
        if (selected_ == item)
            selected_ = nullptr;
        if (dropTarget_ == item)
            dropTarget_ = nullptr;
        items_.destroy(*item);
        if (last)
            return;
        item = next ? next : parent;
    }
}

BOOL TreeCtrl::DeleteItem(HTREEITEM handle)
{
    if (handle == TVI_ROOT)
        return DeleteAllItems();
    Item* item = find(handle);
    if (!item)
        return win::FALSE;
    if (selected_ && contains(item, selected_)) {
        // Siblings and parent lie outside the subtree, so the new selection is not deleted with
        // it.
        Item* to = item->next ? item->next : item->prev ? item->prev : isTopLevel(item) ? nullptr : item->parent;
        changeSelection(to, TVC_UNKNOWN);
        // The parent may have deleted the item itself while it heard the change.
        item = find(handle);
        if (!item)
            return win::TRUE;
    }
    destroySubtree(*item);
    return win::TRUE;
}

BOOL TreeCtrl::DeleteAllItems()
{
    // The parent hears this while the items still exist; items it adds meanwhile are deleted as
    // well.
    if (selected_)
        changeSelection(nullptr, TVC_UNKNOWN);
    // destroyAll does not unlink anything, so the root's links, flag and index are reset by hand.
    items_.destroyAll();
    root_.firstChild = root_.lastChild = nullptr;
    root_.childrenSorted = true;
    root_.sortedChildren.clear();
    selected_ = dropTarget_ = nullptr;
    firstRow_ = 0;
    return win::TRUE;
}

HTREEITEM TreeCtrl::GetRootItem() const { return handle(root_.firstChild); }

HTREEITEM TreeCtrl::GetParentItem(HTREEITEM item) const
{
    const Item* found = find(item);
    // root_ stays hidden: the parent of a top-level item is reported as null.
    return found && !isTopLevel(found) ? handle(found->parent) : nullptr;
}

HTREEITEM TreeCtrl::GetChildItem(HTREEITEM item) const
{
    if (item == TVI_ROOT || !item)
        return handle(root_.firstChild);
    const Item* found = find(item);
    return found ? handle(found->firstChild) : nullptr;
}

HTREEITEM TreeCtrl::GetNextSiblingItem(HTREEITEM item) const
{
    const Item* found = find(item);
    return found ? handle(found->next) : nullptr;
}

HTREEITEM TreeCtrl::GetPrevSiblingItem(HTREEITEM item) const
{
    const Item* found = find(item);
    return found ? handle(found->prev) : nullptr;
}

BOOL TreeCtrl::ItemHasChildren(HTREEITEM item) const
{
    const Item* found = find(item);
    return found && found->firstChild ? win::TRUE : win::FALSE;
}

std::u16string TreeCtrl::GetItemText(HTREEITEM item) const
{
    const Item* found = find(item);
    return found ? found->text : std::u16string();
}

BOOL TreeCtrl::SetItemText(HTREEITEM item, std::u16string text)
{
    Item* found = find(item);
    if (!found)
        return win::FALSE;
    Item& parent = *found->parent;
    // The index is ordered by text: the item leaves it while its text changes.
    if (parent.childrenSorted)
        parent.sortedChildren.remove(*found, comparisons_);
    found->sortKey = noCaseKey(text);
    found->text = std::move(text);
    // The links are unchanged, so a text that no longer fits costs the parent its index: "b"
    // renamed to "z" between "a" and "c" compares greater than "c".
    indexChild(parent, *found);
    return win::TRUE;
}

LPARAM TreeCtrl::GetItemData(HTREEITEM item) const
{
    const Item* found = find(item);
    return found ? found->data : 0;
}

BOOL TreeCtrl::SetItemData(HTREEITEM item, LPARAM data)
{
    Item* found = find(item);
    if (!found)
        return win::FALSE;
    found->data = data;
    return win::TRUE;
}

BOOL TreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    const Item* found = find(item);
    if (!found)
        return win::FALSE;
    image = found->image;
    selectedImage = found->selectedImage;
    return win::TRUE;
}

BOOL TreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    Item* found = find(item);
    if (!found)
        return win::FALSE;
    found->image = image;
    found->selectedImage = selectedImage;
    return win::TRUE;
}

UINT TreeCtrl::stateOf(const Item& item) const
{
    // The control holds the selection and the drop target, not the items, so at most one item
    // shows each of these bits.
    return (selected_ == &item ? TVIS_SELECTED : 0) | (dropTarget_ == &item ? TVIS_DROPHILITED : 0) |
           (item.expanded ? TVIS_EXPANDED : 0);
}

UINT TreeCtrl::GetItemState(HTREEITEM item, UINT mask) const
{
    const Item* found = find(item);
    return found ? stateOf(*found) & mask : 0;
}

BOOL TreeCtrl::Expand(HTREEITEM handle, UINT code)
{
    Item* item = find(handle);
    // The range check relies on collapse, expand and toggle being 1, 2 and 3.
    if (!item || !item->firstChild || code < TVE_COLLAPSE || code > TVE_TOGGLE)
        return win::FALSE;
    item->expanded = code == TVE_TOGGLE ? !item->expanded : code == TVE_EXPAND;
    // The selection must not stay on a hidden row. changeSelection opens the ancestors of its item
    // but not the item itself, so this one remains collapsed.
    if (!item->expanded && selected_ && selected_ != item && contains(item, selected_))
        changeSelection(item, TVC_UNKNOWN);
    return win::TRUE;
}

BOOL TreeCtrl::SelectItem(HTREEITEM handle)
{
    Item* item = find(handle);
    // Null clears the selection, but a stale handle or a TVI_ place is refused instead of being
    // taken for null.
    if (handle && !item)
        return win::FALSE;
    changeSelection(item, TVC_UNKNOWN);
    return win::TRUE;
}

bool TreeCtrl::changeSelection(Item* to, UINT action)
{
    if (to == selected_)
        return false;
    for (Item* ancestor = to ? to->parent : nullptr; ancestor && ancestor != &root_; ancestor = ancestor->parent)
        ancestor->expanded = true;
    // selected_ changes before the states are read, so itemOld is reported without TVIS_SELECTED
    // and itemNew with it.
    Item* const from = std::exchange(selected_, to);
    NMTREEVIEW info;
    info.action = action;
    if (from)
        info.itemOld = {TVIF_HANDLE | TVIF_STATE | TVIF_PARAM, handle(from), stateOf(*from), TVIS_SELECTED, from->data};
    if (to)
        info.itemNew = {TVIF_HANDLE | TVIF_STATE | TVIF_PARAM, handle(to), stateOf(*to), TVIS_SELECTED, to->data};
    // This comes last because the parent may delete either item while it hears it.
    notify(info.hdr, TVN_SELCHANGED);
    return true;
}

HTREEITEM TreeCtrl::GetSelectedItem() const { return handle(selected_); }

BOOL TreeCtrl::SelectDropTarget(HTREEITEM handle)
{
    Item* item = find(handle);
    if (handle && !item)
        return win::FALSE;
    dropTarget_ = item;
    return win::TRUE;
}

HTREEITEM TreeCtrl::GetDropHilightItem() const { return handle(dropTarget_); }

const TreeCtrl::Item* TreeCtrl::nextVisible(const Item* item) const
{
    // Goes to the first child of an expanded item, else to the next sibling of the item or of its
    // nearest ancestor that has one. With B under expanded A, and C behind A, the order is A, B,
    // C, then null.
    if (item->expanded && item->firstChild)
        return item->firstChild;
    while (item != &root_ && !item->next)
        item = item->parent;
    return item == &root_ ? nullptr : item->next;
}

const TreeCtrl::Item* TreeCtrl::visibleAt(LONG row) const
{
    const Item* item = root_.firstChild;
    // Row 0 or a negative row gives the first item.
    for (; item && row > 0; --row)
        item = nextVisible(item);
    return item;
}

BOOL TreeCtrl::EnsureVisible(HTREEITEM handle)
{
    Item* item = find(handle);
    if (!item)
        return win::FALSE;
    // The ancestors open first; otherwise the count below would never meet the item and would run
    // to the last row.
    for (Item* above = item->parent; above && above != &root_; above = above->parent)
        above->expanded = true;
    LONG row = 0;
    for (const Item* at = root_.firstChild; at && at != item; at = nextVisible(at))
        ++row;
    // Only whole rows count, and at least one: a height of 100 holds 5. With rows 3 to 7 shown,
    // row 12 makes firstRow_ 12 - 5 + 1 = 8.
    const LONG rowsShown = std::max<LONG>(1, clientSize().cy / itemHeight);
    if (row < firstRow_)
        firstRow_ = row;
    else if (row >= firstRow_ + rowsShown)
        firstRow_ = row - rowsShown + 1;
    return win::TRUE;
}

HTREEITEM TreeCtrl::GetFirstVisibleItem() const
{
    // Rows that went (collapsed or deleted) leave the last one at the top.
    const Item* item = visibleAt(firstRow_);
    if (!item && root_.firstChild) {
        for (item = root_.firstChild; const Item* next = nextVisible(item);)
            item = next;
    }
    return handle(item);
}

HTREEITEM TreeCtrl::GetPrevVisibleItem(HTREEITEM handle) const
{
    const Item* item = find(handle);
    if (!item)
        return nullptr;
    // The row above is the previous sibling's last visible descendant, or that sibling itself when
    // it is collapsed. A first child has its parent above it.
    if (item->prev) {
        const Item* last = item->prev;
        while (last->expanded && last->lastChild)
            last = last->lastChild;
        return this->handle(last);
    }
    return item->parent == &root_ ? nullptr : this->handle(item->parent);
}

HTREEITEM TreeCtrl::HitTest(POINT point, UINT* flags) const
{
    const SIZE size = clientSize();
    UINT where = 0;
    // A point can be outside in two directions at once, such as above and to the left, and then
    // has both flags.
    if (point.y < 0)
        where |= TVHT_ABOVE;
    else if (point.y >= size.cy)
        where |= TVHT_BELOW;
    if (point.x < 0)
        where |= TVHT_TOLEFT;
    else if (point.x >= size.cx)
        where |= TVHT_TORIGHT;
    const Item* item = nullptr;
    if (!where) {
        // y is not negative here: with firstRow_ 3, y = 40 falls in row 3 + 40 / 18 = 5.
        item = visibleAt(firstRow_ + point.y / itemHeight);
        where = item ? TVHT_ONITEM : TVHT_NOWHERE;
    }
    if (flags)
        *flags = where;
    return handle(item);
}

ImageList* TreeCtrl::SetImageList(ImageList* images, int which)
{
    // A list of another kind is not kept, and the answer is null.
    return which == TVSIL_NORMAL ? std::exchange(images_, images) : nullptr;
}

ImageList* TreeCtrl::GetImageList(int which) const { return which == TVSIL_NORMAL ? images_ : nullptr; }

LRESULT TreeCtrl::notify(win::NMHDR& header, UINT code)
{
    header = {hwnd(), static_cast<win::UINT_PTR>(win::GetDlgCtrlID(hwnd())), code};
    LRESULT result = 0;
    if (reflectNotify(header, result))
        return result;
    return hwnd() ? win::notifyParent(header) : 0;
}

void TreeCtrl::pressAt(LPARAM lParam)
{
    win::SetFocus(hwnd());
    // A press below the last row finds no item and leaves the selection as it was.
    if (Item* item = find(HitTest({win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)})))
        changeSelection(item, TVC_BYMOUSE);
}

LRESULT TreeCtrl::windowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case win::WM_LBUTTONDOWN:
        pressAt(lParam);
        return 0;
    case win::WM_LBUTTONDBLCLK: {
        // The second press of a double click arrives as this message instead of WM_LBUTTONDOWN, so
        // it is first handled as a press.
        pressAt(lParam);
        // A handle is kept across the notification, not a pointer: if the parent deletes the item,
        // Expand finds nothing.
        const HTREEITEM item = HitTest({win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)});
        win::NMHDR header;
        if (notify(header, NM_DBLCLK) == 0 && item)
            Expand(item, TVE_TOGGLE);
        return 0;
    }
    // The selection does not follow a right press.
    case win::WM_RBUTTONDOWN: {
        win::SetFocus(hwnd());
        win::NMHDR header;
        notify(header, NM_RCLICK);
        return 0;
    }
    // The key is only reported: the parent's answer is dropped and the selection does not move.
    case win::WM_KEYDOWN: {
        NMTVKEYDOWN key;
        key.wVKey = static_cast<WORD>(wParam);
        notify(key.hdr, TVN_KEYDOWN);
        return 0;
    }
    default:
        return PlacedWindow::windowProc(message, wParam, lParam);
    }
}

} // namespace ui
