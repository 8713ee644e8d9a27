#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/DataObject.h"
#include "platform/win/Types.h"

#include <wx/dnd.h>

#include <functional>

namespace gui {

class ControlPanel;
class DropOwner;
class OwnDrag;

// The drop target of one native view (the tree, or the list's rows). While the pointer is over it, the
// view's model drop target (the control's) is told DragEnter, DragOver and DragLeave with the keys held,
// and the effect it answers is what the drag shows (copy, move, no drop). A drop is:
// - from the control's own drag (OwnDrag running): kept at the drop, without asking the drag for data,
//   and played with the control's data object once the drag ends;
// - from another program (XDND, `text/uri-list`): the local files it names are dropped on the model as
//   the PC's file manager drops them; a drop naming anything else is refused whole, and the window says
//   so ("Only local files can be dropped: <uri>"). While a command of the control runs, the control is
//   handed the drop at once, and its rules for calls meanwhile answer it.
class ViewDropTarget : public wxDropTarget {
public:
    // `modelPoint` gives the model point (client coordinates) for a point of the native view; it may throw
    // when the model has no room for the row under it.
    ViewDropTarget(win::HWND model, std::function<win::POINT(const wxPoint&)> modelPoint, OwnDrag& ownDrag, DropOwner& owner);

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult suggested) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult suggested) override;
    void OnLeave() override;
    bool OnDrop(wxCoord x, wxCoord y) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult suggested) override;

private:
    wxDragResult over(wxCoord x, wxCoord y);
    void leaveModel();
    wxDragResult dropFromOtherProgram(const win::POINT& point, com::DWORD keys);

    win::HWND model_;
    std::function<win::POINT(const wxPoint&)> modelPoint_;
    OwnDrag& ownDrag_;
    DropOwner& owner_;
    // What the model is told the drag offers while it hovers: the control's data, or for another
    // program's drag an empty file list (the names come only with the drop).
    com::ComPtr<com::IDataObject> hovering_;
    com::DWORD lastKeys_ = 0;
};

// Makes the panel's tree and list drop targets (the widgets own them).
void acceptDrops(ControlPanel& panel, OwnDrag& ownDrag, DropOwner& owner);

} // namespace gui
