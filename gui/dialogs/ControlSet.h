#pragma once

#include "gui/dialogs/ControlRenderer.h"

#include <memory>
#include <vector>

namespace ui {
class Dialog;
}

namespace gui {

// The renderers of one dialog model's controls, their widgets made inside `parent` in template order
// (so that a group box lies under the controls it frames).
class ControlSet {
public:
    ControlSet(wxWindow& parent, const ui::Dialog& dialog, RendererHost& host);

    void syncAll();
    // The controls with this id (the labels that nothing refers to share one).
    void syncControl(int id);
    void detach();
    // The widget that the model's focus is on, if any.
    wxWindow* focusedWidget() const;

private:
    std::vector<std::unique_ptr<ControlRenderer>> renderers_;
};

} // namespace gui
