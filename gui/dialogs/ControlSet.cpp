/*
 * Builds a renderer for each control of a dialog and passes syncing and detaching on to them,
 * moving the keyboard focus only when the model's focus has changed.
 */
#include "gui/dialogs/ControlSet.h"

#include "platform/ui/Dialog.h"

namespace gui {
namespace {

// Goes up through the parents, since the focus may be on a window inside the widget.
bool holdsToolkitFocus(const wxWindow& widget)
{
    for (const wxWindow* focused = wxWindow::FindFocus(); focused; focused = focused->GetParent()) {
        if (focused == &widget)
            return true;
    }
    return false;
}

} // namespace

ControlSet::ControlSet(wxWindow& parent, const ui::Dialog& dialog, RendererHost& host)
{
    for (const auto& control : dialog.controls())
        renderers_.push_back(makeRenderer(parent, *control, host));
}

void ControlSet::syncAll()
{
    for (const auto& renderer : renderers_)
        renderer->sync();
    // Comes last, so that a control just enabled or shown can take the focus.
    followFocus();
}

void ControlSet::followFocus()
{
    for (const auto& renderer : renderers_) {
        if (renderer->detached() || !renderer->control().hasFocus())
            continue;
        if (&renderer->control() != focusShown_) {
            focusShown_ = &renderer->control();
            // Focus the person gave the widget is already shown: taking it again would select the
            // field's whole text under the person's typing.
            if (!holdsToolkitFocus(renderer->window()))
                renderer->takeFocus();
        }
        return;
    }
    // Forgotten, so that the same control focused again later counts as a move.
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
