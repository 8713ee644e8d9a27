#pragma once

#include "gui/dialogs/Toolkit.h"

#include <wx/timer.h>
#include <wx/window.h>

namespace ui {
class AnimateCtrl;
}

namespace gui {

// The widget of an animation control: draws the frame the model has reached, of the clip it has open,
// with pictures of its own (ClipArt). The model advances its frames on its own timer, as the platform's
// messages are dispatched; a toolkit timer at the clip's rate only repaints when the frame has moved,
// so the picture never runs ahead of or behind the model.
class AnimationView final : public wxWindow {
public:
    AnimationView(wxWindow& parent, const ui::AnimateCtrl& animation);

    // The model is going: no timer tick or paint reads it again.
    void detach();
    // How many different frames have been painted, one after another: a test's view of the animation
    // moving on screen.
    unsigned framesPainted() const noexcept { return framesPainted_; }
    // Restarts the repaint timer at the open clip's rate (or stops it when nothing plays).
    void followClip();

private:
    void onPaint(wxPaintEvent& event);
    void onTick(wxTimerEvent& event);

    const ui::AnimateCtrl* animation_; // null once detached
    wxTimer timer_;
    int timerInterval_ = 0;
    int lastPaintedFrame_ = -1;
    int lastPaintedClip_ = 0;
    unsigned framesPainted_ = 0;
};

} // namespace gui
