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

    // Every control, and the keyboard focus when the model has moved it.
    void syncAll();
    // The controls with this id (the labels that nothing refers to share one).
    void syncControl(int id);
    void detach();

private:
    void followFocus();

    std::vector<std::unique_ptr<ControlRenderer>> renderers_;
    // The control the model had focused when last looked at, so that the widget takes the focus only
    // when the model moves it and a person's own moves are left alone.
    const ui::DialogControl* focusShown_ = nullptr;
};

} // namespace gui
