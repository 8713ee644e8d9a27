#pragma once

#include "platform/ui/PlacedWindow.h"
#include "platform/ui/TreeItemStore.h"
#include "platform/ui/TreeView.h"

#include <cstdint>
#include <string>

namespace ui {

class ImageList;

using win::BOOL;
using win::LRESULT;
using win::WPARAM;

// A tree control: items with a text, a normal and a selected image and a data value, under the top level
// or under each other. Changes of the selection reach the parent as TVN_SELCHANGED.
//
// Rows have a fixed height and stand in visible order (an item is visible when every ancestor is
// expanded) from the top of the client area; there is no scrolling, and an item has no column of its own:
// a point anywhere across a row is on its item.
//
// Deleting the selected item, or one of its ancestors, first moves the selection to the deleted item's
// next sibling, else its previous sibling, else its parent, else to none, with the usual notification; the
// subtree is still whole while the parent hears it.
//
// Nothing here recurses over the tree's depth, and a sorted insertion finds its place among the siblings
// in logarithmic time, so deep and wide trees cost little more than time in proportion to their items.
class TreeCtrl : public PlacedWindow {
public:
    static constexpr int itemHeight = 18;

    TreeCtrl() = default;
    // `indexShape`: the node sizes of each item's sorted index of its children (see SortedSiblings).
    explicit TreeCtrl(SortedSiblings::Shape indexShape) : indexShape_(indexShape) {}
    ~TreeCtrl() override = default;

    // `insertAfter` is TVI_FIRST, TVI_LAST, TVI_SORT or a child of `parent`. A sorted insertion goes in
    // front of the first sibling whose text is greater, compared without regard to case. Null for a parent
    // that is not an item, or a place that is not one of its children.
    HTREEITEM InsertItem(std::u16string text, HTREEITEM parent = TVI_ROOT, HTREEITEM insertAfter = TVI_LAST);
    HTREEITEM InsertItem(std::u16string text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM insertAfter = TVI_LAST);
    // Deletes the item with everything below it; TVI_ROOT deletes all items.
    BOOL DeleteItem(HTREEITEM item);
    BOOL DeleteAllItems();
    UINT GetCount() const noexcept { return static_cast<UINT>(items_.count()); }
    // How many times the tree has compared two texts to keep children in order, over its life: what its
    // sorted insertions and deletions cost, counted where a clock would only guess.
    std::size_t sortComparisons() const noexcept { return comparisons_; }

    HTREEITEM GetRootItem() const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    // TVI_ROOT (or null) answers the first top-level item.
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    BOOL ItemHasChildren(HTREEITEM item) const;

    // Empty for an item that does not exist.
    std::u16string GetItemText(HTREEITEM item) const;
    // The item keeps its place among its siblings.
    BOOL SetItemText(HTREEITEM item, std::u16string text);
    LPARAM GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, LPARAM data);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    // TVIS_SELECTED, TVIS_DROPHILITED and TVIS_EXPANDED, within `mask`.
    UINT GetItemState(HTREEITEM item, UINT mask) const;

    // TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE. FALSE for an item without children, which is never
    // expanded. Collapsing an ancestor of the selected item selects the collapsed item.
    BOOL Expand(HTREEITEM item, UINT code);

    // Selects `item`, or nothing for null, expanding its ancestors so that it is visible, and sends
    // TVN_SELCHANGED; selecting the selected item again does nothing.
    BOOL SelectItem(HTREEITEM item);
    HTREEITEM GetSelectedItem() const;
    // The item drawn as the target of a drag (null for none); no notification.
    BOOL SelectDropTarget(HTREEITEM item);
    HTREEITEM GetDropHilightItem() const;

    // Scrolling: the rows start at the first visible item. EnsureVisible expands the item's ancestors and
    // scrolls as little as brings it into the client area; each costs time in proportion to the rows above.
    BOOL EnsureVisible(HTREEITEM item);
    HTREEITEM GetFirstVisibleItem() const;
    // The row above `item`, or null.
    HTREEITEM GetPrevVisibleItem(HTREEITEM item) const;

    // The item at a point of the client area (flags TVHT_ONITEM), null below the last visible row
    // (TVHT_NOWHERE) or outside the client area (TVHT_ABOVE, TVHT_BELOW, TVHT_TOLEFT, TVHT_TORIGHT).
    HTREEITEM HitTest(POINT point, UINT* flags = nullptr) const;

    // The images the items' indices refer to; the tree does not own them. Answers the previous list.
    ImageList* SetImageList(ImageList* images, int which = TVSIL_NORMAL);
    ImageList* GetImageList(int which = TVSIL_NORMAL) const;

protected:
    // The default handling of input: a left press selects the item under it and takes the focus, a
    // double click also toggles its expansion unless the parent answers NM_DBLCLK with nonzero, a right
    // press takes the focus and sends NM_RCLICK, a key press sends TVN_KEYDOWN.
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Fills in the header (the tree's window and identifier, `code`) and sends it to the parent as
    // WM_NOTIFY, after offering it to reflectNotify; the parent's answer, 0 without a window.
    LRESULT notify(win::NMHDR& header, UINT code);
    // Every notification the tree sends comes here first; answering true keeps it from the parent, with
    // `result` as its answer.
    virtual bool reflectNotify(win::NMHDR& header, LRESULT& result)
    {
        (void)header;
        (void)result;
        return false;
    }

private:
    using Item = TreeItem;

    Item* find(HTREEITEM handle) const;
    Item* findParent(HTREEITEM handle);
    static HTREEITEM handle(const Item* item);
    bool isTopLevel(const Item* item) const { return item->parent == &root_; }
    bool contains(const Item* ancestor, const Item* item) const;
    // The place of a sorted insertion of `text` (with its key) in `parent`'s index of its sorted children.
    SortedSiblings::Place sortedIndexPlace(const Item& parent, const std::u16string& text, std::uint64_t key);
    // The sibling behind which a sorted insertion goes among children that are out of order; null for
    // the front.
    Item* unsortedPlace(Item& parent, const std::u16string& text, std::uint64_t key);
    void link(Item& parent, Item* after, Item& item);
    // After `item` took its place or its text: keeps the parent's index, or drops it when the item is
    // out of order among its neighbours.
    void indexChild(Item& parent, Item& item);
    // Takes `item` in at the place the index answered for it.
    void indexChildAt(Item& parent, const SortedSiblings::Place& place, Item& item);
    // Without its index the parent's children are walked: right, only slower.
    static void dropIndex(Item& parent) noexcept;
    void unlink(Item& item);
    void destroySubtree(Item& top);
    const Item* nextVisible(const Item* item) const;
    // The visible item in row `row` counted from the top of the tree, or null past the last one.
    const Item* visibleAt(LONG row) const;
    UINT stateOf(const Item& item) const;
    // Moves the selection and tells the parent. False when `to` is already selected.
    bool changeSelection(Item* to, UINT action);
    void pressAt(LPARAM lParam);

    SortedSiblings::Shape indexShape_;
    TreeItemStore items_;
    // The invisible parent of the top level; never handed out.
    Item root_;
    Item* selected_ = nullptr;
    Item* dropTarget_ = nullptr;
    std::size_t comparisons_ = 0;
    ImageList* images_ = nullptr;
    // The row, counted from the top of the tree, shown at the top of the client area.
    LONG firstRow_ = 0;
};

} // namespace ui
