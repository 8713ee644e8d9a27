#pragma once

#include "gui/dialogs/Toolkit.h"

#include <wx/window.h>

#include <memory>

namespace ui {
class DialogControl;
}

namespace gui {

// What a renderer needs of the window that holds it.
class RendererHost {
public:
    virtual ~RendererHost() = default;
    // A person's action has reached the model: every control shows the model again, and a modal run
    // ends once the model has ended.
    virtual void personActed() = 0;
};

// Shows one control of a dialog model with a native widget and hands what a person does with it to the
// model, through the same entry points the scripted desktops use. It keeps nothing of the model's state:
// sync() reads everything it shows from the model again.
class ControlRenderer {
public:
    ControlRenderer(ui::DialogControl& control, RendererHost& host);
    virtual ~ControlRenderer() = default;
    ControlRenderer(const ControlRenderer&) = delete;
    ControlRenderer& operator=(const ControlRenderer&) = delete;

    ui::DialogControl& control() const noexcept { return control_; }
    virtual wxWindow& window() const = 0;

    // The place, the enabled and visible states, then what this kind of control shows.
    void sync();
    // The model has moved its focus to this control: the widget takes the keyboard focus.
    virtual void takeFocus() { window().SetFocus(); }
    // The model is going: from now on nothing here touches it, though the widget may live a little longer.
    virtual void detach() { detached_ = true; }
    bool detached() const noexcept { return detached_; }

protected:
    virtual void syncValue() = 0;
    // Gives a new widget its name ("ctl-<id>") and its place, and shows the model's state in it. The
    // focus a person gives the widget goes to the model too.
    void adopt(wxWindow& widget);
    void acted() { host_.personActed(); }
    // Whether an event of the widget may still reach the model.
    bool live() const noexcept { return !detached_; }

private:
    ui::DialogControl& control_;
    RendererHost& host_;
    bool detached_ = false;
};

// The renderer for the control's kind, with its widget made inside `parent`.
std::unique_ptr<ControlRenderer> makeRenderer(wxWindow& parent, ui::DialogControl& control, RendererHost& host);

// The wx name of a control's widget, by which tests and the main program find it.
wxString controlWindowName(int controlId);

} // namespace gui
