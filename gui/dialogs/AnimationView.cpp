/*
 * Paints the current frame of a model's clip and polls the model with a timer to learn when to
 * paint again. onTick() compares the model with what onPaint() last drew and asks for a repaint on
 * a difference; followClip() keeps the timer in step with the clip.
 */
#include "gui/dialogs/AnimationView.h"

#include "gui/dialogs/ClipArt.h"

#include "platform/ui/AnimateCtrl.h"

#include "gui/dialogs/Toolkit.h"

#include <wx/dcbuffer.h>

namespace gui {

AnimationView::AnimationView(wxWindow& parent, const ui::AnimateCtrl& animation)
    : wxWindow(&parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      animation_(&animation), timer_(this)
{
    // wxAutoBufferedPaintDC needs this style; onPaint() clears the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &AnimationView::onPaint, this);
    Bind(wxEVT_TIMER, &AnimationView::onTick, this);
}

void AnimationView::detach()
{
    animation_ = nullptr;
    timer_.Stop();
}

void AnimationView::followClip()
{
    const ui::AnimationClip* clip = animation_ ? animation_->clip() : nullptr;
    // 12 frames a second give 83 ms; 0 means no timer, and the rate check avoids a division by
    // zero.
    const int interval = clip && animation_->isPlaying() && clip->framesPerSecond > 0 ? 1000 / clip->framesPerSecond : 0;
    // Starting a running timer again would begin its wait anew.
    if (interval == timerInterval_)
        return;
    timerInterval_ = interval;
    if (interval)
        timer_.Start(interval);
    else
        timer_.Stop();
}

void AnimationView::onTick(wxTimerEvent&)
{
    if (!animation_)
        return;
    const ui::AnimationClip* clip = animation_->clip();
    if (clip && (static_cast<int>(animation_->currentFrame()) != lastPaintedFrame_ || clip->id != lastPaintedClip_))
        Refresh(false);
    // Looked at on each tick, so the timer stops itself once the clip ends.
    followClip();
}

void AnimationView::onPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    const ui::AnimationClip* clip = animation_ ? animation_->clip() : nullptr;
    if (!clip)
        return;
    const int frame = static_cast<int>(animation_->currentFrame());
    drawClipFrame(dc, GetClientSize(), clip->id, frame, clip->frameCount);
    // Repainting the same frame, as after being uncovered, does not count.
    if (frame != lastPaintedFrame_ || clip->id != lastPaintedClip_) {
        ++framesPainted_;
        lastPaintedFrame_ = frame;
        lastPaintedClip_ = clip->id;
    }
}

} // namespace gui
