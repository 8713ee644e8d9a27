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
    followFocus();
}

void ControlSet::followFocus()
{
    for (const auto& renderer : renderers_) {
        if (renderer->detached() || !renderer->control().hasFocus())
            continue;
        if (&renderer->control() != focusShown_) {
            focusShown_ = &renderer->control();
            renderer->takeFocus();
        }
        return;
    }
    focusShown_ = nullptr;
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

} // namespace gui
