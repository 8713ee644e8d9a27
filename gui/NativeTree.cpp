/*
 * Shows a model tree window in a wxTreeCtrl and passes the person's input back to it. sync() walks
 * the model from the top, matches native items to model items through the handle stored in each,
 * and then copies the selection. Branches are filled late: onExpanding() and nativeItem() call
 * populate() for a branch whose children have not been made. The syncing_ flag tells the two
 * directions apart, since the widget sends the same events whether the code or the person expands,
 * collapses or selects.
 */
#include "gui/NativeTree.h"

#include "gui/ViewKeys.h"
#include "gui/ViewOwner.h"
#include "host/core/PersonInput.h"
#include "host/core/ViewDriver.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"
#include "platform/win/WindowFromHandle.h"
#include "text/Utf8.h"

#include <wx/utils.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace gui {

// A native item's model item, and whether its native children have been made.
class NativeTree::ItemData : public wxTreeItemData {
public:
    explicit ItemData(ui::HTREEITEM item) : item_(item) {}
    ui::HTREEITEM item() const noexcept { return item_; }
    // Stays true for a branch found to have no children, so it tells an empty branch from one not
    // yet looked at.
    bool populated = false;

private:
    ui::HTREEITEM item_;
};

namespace {

// Sets a flag for the length of a scope and puts back what it was.
class Raised {
public:
    explicit Raised(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    // Scopes nest here: filling a branch can expand a child, whose event enters onExpanding() and
    // raises the flag again. Putting back the earlier value keeps it raised for the outer scope.
    ~Raised() { flag_ = before_; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag_;
    bool before_;
};

wxString toWx(const std::u16string& text) { return wxString::FromUTF8(Lang::Platform::toUtf8(text)); }

// The expand button is left out, so a press on it finds no item, while the indent and the space to
// the right of the label count as the item.
constexpr int kOnItem = wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMINDENT |
    wxTREE_HITTEST_ONITEMRIGHT;

} // namespace

NativeTree::NativeTree(wxWindow* parent, win::HWND model, ViewOwner& owner)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxWANTS_CHARS),
      model_(model), owner_(owner)
{
    SetName("view-tree");
    // The hidden root exists because native items need a parent. It stands for no model item, so
    // its handle is null and sync() names TVI_ROOT for it.
    AddRoot(wxString(), -1, -1, new ItemData(nullptr));
    Bind(wxEVT_TREE_ITEM_EXPANDING, &NativeTree::onExpanding, this);
    Bind(wxEVT_TREE_ITEM_COLLAPSING, &NativeTree::onCollapsing, this);
    Bind(wxEVT_TREE_SEL_CHANGING, &NativeTree::onSelectionChanging, this);
    Bind(wxEVT_LEFT_DOWN, &NativeTree::onLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &NativeTree::onLeftDoubleClick, this);
    Bind(wxEVT_RIGHT_DOWN, &NativeTree::onRightDown, this);
    Bind(wxEVT_KEY_DOWN, &NativeTree::onKeyDown, this);
}

ui::TreeCtrl& NativeTree::model() const
{
    auto* tree = dynamic_cast<ui::TreeCtrl*>(win::windowFromHandle(model_));
    if (!tree)
        throw std::logic_error("the control's tree window is gone");
    return *tree;
}

// Null for an invalid native item and for the hidden root alike.
ui::HTREEITEM NativeTree::modelItem(const wxTreeItemId& item) const
{
    const auto* data = item.IsOk() ? static_cast<const ItemData*>(GetItemData(item)) : nullptr;
    return data ? data->item() : nullptr;
}

// Expects a valid item, which modelItem() does not.
bool NativeTree::populated(const wxTreeItemId& item) const
{
    const auto* data = static_cast<const ItemData*>(GetItemData(item));
    return data && data->populated;
}

void NativeTree::sync()
{
    const Raised syncing(syncing_);
    // Pictures come before the items, because syncItem() checks image numbers against the widget's
    // list.
    syncImages();
    syncChildren(GetRootItem(), ui::TVI_ROOT);
    // Read after the children are synced: a selected item that was deleted and made again there is
    // selected anew.
    const ui::HTREEITEM selected = model().GetSelectedItem();
    const wxTreeItemId native = selected ? nativeItem(selected) : wxTreeItemId();
    if (native.IsOk()) {
        if (GetSelection() != native) {
            // Passes onSelectionChanging() only because syncing_ is raised. The scrolling is tied
            // to a change of selection, so an ordinary sync leaves the person's scroll position
            // alone.
            SelectItem(native);
            EnsureVisible(native);
        }
    } else if (GetSelection().IsOk()) {
        Unselect();
    }
}

void NativeTree::syncImages()
{
    const ui::ImageList* images = model().GetImageList(ui::TVSIL_NORMAL);
    if (!images_.changed(images))
        return;
    if (images)
        AssignImageList(toWxImageList(*images).release()); // the widget owns its image list
    else
        SetImageList(nullptr);
}

void NativeTree::syncChildren(const wxTreeItemId& parent, ui::HTREEITEM modelParent)
{
    static_cast<ItemData*>(GetItemData(parent))->populated = true;
    const ui::TreeCtrl& tree = model();
    std::vector<wxTreeItemId> natives;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie))
        natives.push_back(child);
    // The children agree up to the first difference; from there the native ones are made again.
    std::size_t kept = 0;
    // With native children a, b, c and model children a, c, d, one is kept, b and c are deleted,
    // and c and d are appended. The model's position carries over from this loop to the appending
    // one.
    ui::HTREEITEM child = tree.GetChildItem(modelParent);
    for (; child && kept < natives.size() && modelItem(natives[kept]) == child; child = tree.GetNextSiblingItem(child))
        ++kept;
    for (std::size_t i = natives.size(); i > kept; --i)
        Delete(natives[i - 1]);
    natives.resize(kept);
    for (; child; child = tree.GetNextSiblingItem(child))
        natives.push_back(AppendItem(parent, wxString(), -1, -1, new ItemData(child)));
    // Appended items are still blank; syncItem() gives them their text and pictures and brings the
    // kept ones up to date.
    for (const wxTreeItemId& native : natives)
        syncItem(native);
}

void NativeTree::syncItem(const wxTreeItemId& item)
{
    const ui::TreeCtrl& tree = model();
    const ui::HTREEITEM handle = modelItem(item);
    const wxString text = toWx(tree.GetItemText(handle));
    if (GetItemText(item) != text)
        SetItemText(item, text);
    int image = 0;
    int selectedImage = 0;
    tree.GetItemImage(handle, image, selectedImage);
    const int count = GetImageList() ? GetImageList()->GetImageCount() : 0;
    // A number outside the widget's image list becomes -1, no picture; without a list the count is
    // 0 and every number does.
    const auto shown = [count](int index) { return index >= 0 && index < count ? index : -1; };
    if (GetItemImage(item) != shown(image))
        SetItemImage(item, shown(image));
    if (GetItemImage(item, wxTreeItemIcon_Selected) != shown(selectedImage))
        SetItemImage(item, shown(selectedImage), wxTreeItemIcon_Selected);
    // Taken from the model and not from the native children, so a branch that has not been filled
    // still shows its expand button.
    const bool hasChildren = tree.ItemHasChildren(handle);
    if (ItemHasChildren(item) != hasChildren)
        SetItemHasChildren(item, hasChildren);
    SetItemDropHighlight(item, tree.GetItemState(handle, ui::TVIS_DROPHILITED) != 0);

    const bool expanded = tree.GetItemState(handle, ui::TVIS_EXPANDED) != 0;
    // A collapsed branch that was never opened is left unfilled. An expanded one is filled before
    // Expand() below, so the populate() called by that event finds nothing left to do.
    if (populated(item) || expanded)
        syncChildren(item, handle);
    if (expanded && !IsExpanded(item))
        Expand(item);
    else if (!expanded && IsExpanded(item))
        Collapse(item);
}

// Fills a branch once; later changes to its children arrive through sync().
void NativeTree::populate(const wxTreeItemId& item)
{
    if (!populated(item))
        syncChildren(item, modelItem(item));
}

// Climbs from the item to the top, then walks that path backwards: for C in B in A it collects C,
// B, A and looks for A first. Each level is filled before it is searched. A null item gives an
// empty path and so the hidden root, which is why sync() tests for a selection first.
wxTreeItemId NativeTree::nativeItem(ui::HTREEITEM item)
{
    const ui::TreeCtrl& tree = model();
    std::vector<ui::HTREEITEM> path;
    for (ui::HTREEITEM step = item; step; step = tree.GetParentItem(step))
        path.push_back(step);
    wxTreeItemId native = GetRootItem();
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        const Raised syncing(syncing_);
        populate(native);
        wxTreeItemIdValue cookie;
        wxTreeItemId child = GetFirstChild(native, cookie);
        while (child.IsOk() && modelItem(child) != *step)
            child = GetNextChild(native, cookie);
        if (!child.IsOk())
            return {};
        native = child;
    }
    return native;
}

void NativeTree::onExpanding(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    {
        // Raised for the filling alone. Afterwards the flag is back to what it was, so the test
        // below can tell the person's expansion from one made by a sync.
        const Raised syncing(syncing_);
        populate(item);
    }
    if (syncing_)
        return;
    // A person opening a branch: the model's tree expands it as its own button would.
    model().Expand(modelItem(item), ui::TVE_EXPAND);
    // The event comes before the widget has expanded, so the owner is called once that is over.
    // The input is empty because the model has already been told.
    CallAfter([this] { owner_.deliver([] {}); });
}

void NativeTree::onCollapsing(wxTreeEvent& event)
{
    if (syncing_)
        return;
    // Collapsing an ancestor of the selection selects the collapsed item: the model says so.
    model().Expand(modelItem(event.GetItem()), ui::TVE_COLLAPSE);
    CallAfter([this] { owner_.deliver([] {}); });
}

void NativeTree::onSelectionChanging(wxTreeEvent& event)
{
    // Only the model selects; the widget shows what it selected.
    if (!syncing_)
        event.Veto();
}

// The raw hit flags are handed out even when the result is null, which lets a caller recognise a
// press on the expand button.
ui::HTREEITEM NativeTree::itemAt(const wxPoint& point, int* flags) const
{
    int where = 0;
    const wxTreeItemId item = HitTest(point, where);
    if (flags)
        *flags = where;
    return (where & kOnItem) ? modelItem(item) : nullptr;
}

win::POINT NativeTree::modelPointAt(const wxPoint& point) const
{
    if (const ui::HTREEITEM item = itemAt(point))
        return host::ViewDriver(win::GetParent(model_)).treePoint(item);
    const ui::SIZE size = model().clientSize();
    // The last line of pixels in the client area: a height of 200 gives y 199.
    return {5, size.cy - 1};
}

void NativeTree::onLeftDown(wxMouseEvent& event)
{
    int flags = 0;
    const ui::HTREEITEM item = itemAt(event.GetPosition(), &flags);
    if (flags & wxTREE_HITTEST_ONITEMBUTTON) {
        event.Skip(); // the widget's own button expands or collapses, which onExpanding tells the model
        return;
    }
    // As the event is not skipped from here on, the widget neither selects the item nor takes the
    // focus itself.
    SetFocus();
    owner_.deliver([&] {
        try {
            if (item) {
                host::click(model_, host::ViewDriver(win::GetParent(model_)).treePoint(item));
            } else {
                // Below the rows: the press only takes the focus.
                const ui::SIZE size = model().clientSize();
                const win::POINT blank{5, size.cy - 1};
                // When the rows fill the window, the bottom line belongs to an item and a click
                // there would select it, so nothing is sent.
                if (!model().HitTest(blank))
                    host::click(model_, blank);
            }
        } catch (const std::exception&) {
            wxBell(); // the model has no room to show the item
        }
    });
}

void NativeTree::onLeftDoubleClick(wxMouseEvent& event)
{
    int flags = 0;
    const ui::HTREEITEM item = itemAt(event.GetPosition(), &flags);
    // A double press on the button belongs to no item and is not passed to the model.
    if (!item || (flags & wxTREE_HITTEST_ONITEMBUTTON))
        return;
    owner_.deliver([&] {
        try {
            // The first press of the double click has already been sent as a click.
            host::secondPressOfDoubleClick(model_, host::ViewDriver(win::GetParent(model_)).treePoint(item));
        } catch (const std::exception&) {
            wxBell();
        }
    });
}

void NativeTree::onRightDown(wxMouseEvent& event)
{
    const ui::HTREEITEM item = itemAt(event.GetPosition());
    SetFocus();
    // A right press off the items takes the focus and sends the model nothing.
    if (!item)
        return;
    owner_.deliver([&] {
        try {
            host::rightClick(model_, host::ViewDriver(win::GetParent(model_)).treePoint(item));
        } catch (const std::exception&) {
            wxBell();
        }
    });
}

void NativeTree::onKeyDown(wxKeyEvent& event)
{
    handleViewKey(owner_, model_, event);
}

} // namespace gui
