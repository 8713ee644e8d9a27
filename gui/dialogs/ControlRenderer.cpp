#include "gui/dialogs/ControlRenderer.h"

#include "gui/dialogs/CompactLook.h"

#include "platform/ui/DialogControl.h"
#include "platform/win/Input.h"

namespace gui {

ControlRenderer::ControlRenderer(ui::DialogControl& control, RendererHost& host) : control_(control), host_(host) {}

wxString controlWindowName(int controlId)
{
    return wxString::Format("ctl-%d", controlId);
}

void ControlRenderer::adopt(wxWindow& widget)
{
    widget.SetName(controlWindowName(control_.id()));
    compactLook(widget);
    widget.Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        if (live() && control_.hwnd() && !control_.hasFocus())
            win::SetFocus(control_.hwnd());
    });
    sync();
}

void ControlRenderer::sync()
{
    if (detached_)
        return;
    wxWindow& widget = window();
    // The model holds the place in pixels, converted from the template's dialog units, and moves some
    // controls itself (an animation takes its clip's size, the wait dialog closes gaps).
    const ui::RECT place = control_.windowRect();
    const wxRect rect(place.left, place.top, place.right - place.left, place.bottom - place.top);
    if (widget.GetRect() != rect)
        widget.SetSize(rect);
    const bool enabled = control_.IsWindowEnabled() != 0;
    if (widget.IsThisEnabled() != enabled)
        widget.Enable(enabled);
    const bool visible = control_.IsWindowVisible() != 0;
    if (widget.IsShown() != visible)
        widget.Show(visible);
    syncValue();
}

} // namespace gui
