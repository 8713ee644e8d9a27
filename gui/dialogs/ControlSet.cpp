#include "gui/dialogs/ControlSet.h"

#include "platform/ui/Dialog.h"

namespace gui {

ControlSet::ControlSet(wxWindow& parent, const ui::Dialog& dialog, RendererHost& host)
{
    for (const auto& control : dialog.controls())
        renderers_.push_back(makeRenderer(parent, *control, host));
}

void ControlSet::syncAll()
{
    for (const auto& renderer : renderers_)
        renderer->sync();
}

void ControlSet::syncControl(int id)
{
    for (const auto& renderer : renderers_) {
        if (renderer->control().id() == id)
            renderer->sync();
    }
}

void ControlSet::detach()
{
    for (const auto& renderer : renderers_)
        renderer->detach();
}

wxWindow* ControlSet::focusedWidget() const
{
    for (const auto& renderer : renderers_) {
        if (!renderer->detached() && renderer->control().hasFocus())
            return &renderer->window();
    }
    return nullptr;
}

} // namespace gui
