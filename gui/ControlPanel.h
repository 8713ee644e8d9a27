#pragma once

#include "gui/NativeList.h"
#include "gui/NativeTree.h"
#include "platform/win/Types.h"

#include <wx/panel.h>

namespace gui {

class ViewOwner;

// The control's own window on the screen: the panel is as big as the control's window model, the tree
// and the list widgets stand where the control's layout puts its views, and the band between them is the
// control's splitter, which the person drags with the control's own mouse messages.
class ControlPanel : public wxPanel {
public:
    ControlPanel(wxWindow* parent, win::HWND control, ViewOwner& owner);

    // Shows the models: the views' places, contents and the keyboard focus.
    void sync();

    NativeTree& tree() noexcept { return *tree_; }
    NativeList& list() noexcept { return *list_; }
    win::HWND control() const noexcept { return control_; }

private:
    void place();
    void onSize(wxSizeEvent& event);
    void onMouse(wxMouseEvent& event);
    void sendMouse(win::UINT message, const wxPoint& point, win::WPARAM buttons);

    win::HWND control_;
    ViewOwner& owner_;
    NativeTree* tree_;
    NativeList* list_;
};

} // namespace gui
