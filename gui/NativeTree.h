#pragma once

#include "gui/ImageListBitmaps.h"
#include "platform/ui/TreeView.h"
#include "platform/win/Types.h"

#include <wx/treectrl.h>

namespace ui {
class TreeCtrl;
}

namespace gui {

class ViewOwner;

// The control's tree (its model ui::TreeCtrl) as a native tree widget. Each native item knows only its
// model item; texts, pictures, expansion and selection are read from the model at every sync. Native items
// of a branch are made when the branch is first expanded, so a large tree costs what the person opened.
// The person's clicks and keys go to the model as its messages; the widget never selects on its own.
class NativeTree : public wxTreeCtrl {
public:
    NativeTree(wxWindow* parent, win::HWND model, ViewOwner& owner);

    // Makes the widget show the model.
    void sync();

    ui::TreeCtrl& model() const;
    win::HWND modelWindow() const noexcept { return model_; }
    // The native item of a model item, making the branches down to it; invalid when there is none.
    wxTreeItemId nativeItem(ui::HTREEITEM item);
    ui::HTREEITEM modelItem(const wxTreeItemId& item) const;
    // Where the model has the item under a point of the widget, or a point below every item; throws when
    // the model has no room to show the item.
    win::POINT modelPointAt(const wxPoint& point) const;

private:
    class ItemData;

    void syncImages();
    // Makes the native children of `parent` those of the model item `modelParent` (TVI_ROOT: the top
    // level), in order, and syncs the branches that are made.
    void syncChildren(const wxTreeItemId& parent, ui::HTREEITEM modelParent);
    void syncItem(const wxTreeItemId& item);
    void populate(const wxTreeItemId& item);
    bool populated(const wxTreeItemId& item) const;

    void onExpanding(wxTreeEvent& event);
    void onCollapsing(wxTreeEvent& event);
    void onSelectionChanging(wxTreeEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void onLeftDoubleClick(wxMouseEvent& event);
    void onRightDown(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);
    // The model item under a point of the widget, or null.
    ui::HTREEITEM itemAt(const wxPoint& point, int* flags = nullptr) const;

    win::HWND model_;
    ViewOwner& owner_;
    ImageListSource images_;
    // While the widget is made to show the model, its own events must not reach the model.
    bool syncing_ = false;
};

} // namespace gui
