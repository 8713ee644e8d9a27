#pragma once

#include "platform/win/Types.h"

class wxKeyEvent;

namespace gui {

class ViewOwner;

// What a key pressed in one of the views means to the window.
enum class ViewKey {
    toView,    // the view's own key (Enter, Tab, the arrows, Ctrl+A, ...): sent to its model
    delete_,   // the window's accelerators: Delete, F5 and Backspace
    reload,
    toParent,
    other,     // left to the toolkit
};

ViewKey classifyViewKey(int keyCode, bool control);

// Sends a view's own key to its model window as the platform's key messages, and pumps them.
void sendViewKey(win::HWND model, int keyCode, bool control);

// A key pressed in a native view: the view's own keys go to its model through `owner`; the window's
// accelerators (Delete, F5, Backspace, its menu's shortcuts) and the rest are left to the toolkit.
void handleViewKey(ViewOwner& owner, win::HWND model, wxKeyEvent& event);

} // namespace gui
