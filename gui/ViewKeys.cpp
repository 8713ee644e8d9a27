/*
 * Sorts the keys pressed in a native view and turns the view's own ones into key presses on the
 * model window. One table, virtualKey, serves both the sorting and the sending, so a key added
 * there is at once claimed for the model and delivered to it. The Ctrl+A test stands outside the
 * table and has to stay the same in both places.
 */
#include "gui/ViewKeys.h"

#include "gui/ViewOwner.h"
#include "host/core/PersonInput.h"
#include "platform/win/Messages.h"

#include <wx/defs.h>
#include <wx/event.h>

#include <optional>

namespace gui {
namespace {

std::optional<win::WPARAM> virtualKey(int keyCode)
{
    switch (keyCode) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return win::VK_RETURN;
    case WXK_TAB: return win::VK_TAB;
    case WXK_ESCAPE: return win::VK_ESCAPE;
    case WXK_SPACE: return win::VK_SPACE;
    case WXK_LEFT: return win::VK_LEFT;
    case WXK_RIGHT: return win::VK_RIGHT;
    case WXK_UP: return win::VK_UP;
    case WXK_DOWN: return win::VK_DOWN;
    case WXK_HOME: return win::VK_HOME;
    case WXK_END: return win::VK_END;
    case WXK_PAGEUP: return win::VK_PRIOR;
    case WXK_PAGEDOWN: return win::VK_NEXT;
    default: return std::nullopt;
    }
}

} // namespace

ViewKey classifyViewKey(int keyCode, bool control)
{
    if (control && (keyCode == 'A' || keyCode == 'a'))
        return ViewKey::toView;
    switch (keyCode) {
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE: return ViewKey::delete_;
    case WXK_F5: return ViewKey::reload;
    case WXK_BACK: return ViewKey::toParent;
    default: return virtualKey(keyCode) ? ViewKey::toView : ViewKey::other;
    }
}

void sendViewKey(win::HWND model, int keyCode, bool control)
{
    if (control && (keyCode == 'A' || keyCode == 'a')) {
        host::pressControlA(model);
        return;
    }
    if (const std::optional<win::WPARAM> key = virtualKey(keyCode))
        host::pressKey(model, *key);
}

void handleViewKey(ViewOwner& owner, win::HWND model, wxKeyEvent& event)
{
    // Skip hands the event on to the toolkit, where the accelerators are handled; a key delivered
    // to the model is not skipped, so it is not handled a second time.
    if (classifyViewKey(event.GetKeyCode(), event.ControlDown()) == ViewKey::toView)
        owner.deliver([&] { sendViewKey(model, event.GetKeyCode(), event.ControlDown()); });
    else
        event.Skip();
}

} // namespace gui
