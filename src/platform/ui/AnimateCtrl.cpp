/*
 * Keeps a private copy of one clip and moves a frame number through a chosen range of it. Open
 * stores the clip and Play sets the range and starts the window timer; each tick then comes
 * through windowProc to advanceFrames, the one place where frames move on and repeats are used up.
 * Every way of stopping goes through stopPlaying, so the playing flag and the timer end together.
 */
#include "platform/ui/AnimateCtrl.h"

#include "text/Decimal.h"
#include "platform/ui/ResourceModule.h"
#include "platform/win/Messages.h"
#include "platform/win/Timer.h"

#include <string>

namespace ui {
namespace {

constexpr win::UINT_PTR frameTimer = 1;


} // namespace

BOOL AnimateCtrl::Open(const ResourceModule& module, int clipId)
{
    Close();
    const AnimationClip* found = module.findAnimation(clipId);
    if (!found)
        return win::FALSE;
    clip_ = *found;
    frame_ = 0;
    changed(u"open " + Lang::Platform::decimal(clipId));
    if (!(style() & ACS_CENTER)) {
        const RECT rect = windowRect();
        MoveWindow(rect.left, rect.top, clip_->width, clip_->height);
    }
    // Play refuses without a clip, so this has to follow the copy into `clip_`.
    if (style() & ACS_AUTOPLAY)
        Play(0, lastFrame, repeatForever);
    return win::TRUE;
}

void AnimateCtrl::Close()
{
    if (!clip_)
        return;
    stopPlaying();
    clip_.reset();
    changed(u"close");
}

BOOL AnimateCtrl::Play(UINT from, UINT to, UINT repeat)
{
    if (!clip_ || clip_->frameCount <= 0 || repeat == 0)
        return win::FALSE;
    // frameCount is at least 1 here, so the subtraction cannot wrap round.
    const UINT last = static_cast<UINT>(clip_->frameCount - 1);
    if (to == lastFrame)
        to = last;
    if (from > to || to > last)
        return win::FALSE;
    from_ = from;
    to_ = to;
    repeatsLeft_ = repeat;
    frame_ = from;
    playing_ = true;
    changed(u"play " + Lang::Platform::decimal(from) + u".." + Lang::Platform::decimal(to) +
            (repeat == repeatForever ? std::u16string(u" repeating") : u" " + Lang::Platform::decimal(repeat) + u" times"));
    // Without a window or a positive rate no timer runs, and the frame moves only when
    // advanceFrames is called from elsewhere.
    if (hwnd() && clip_->framesPerSecond > 0)
        win::SetTimer(hwnd(), frameTimer, static_cast<UINT>(1000 / clip_->framesPerSecond), nullptr);
    return win::TRUE;
}

BOOL AnimateCtrl::Stop()
{
    if (!playing_)
        return win::FALSE;
    stopPlaying();
    changed(u"stop");
    return win::TRUE;
}

void AnimateCtrl::advanceFrames(UINT count)
{
    for (; playing_ && count > 0; --count) {
        if (frame_ < to_) {
            ++frame_;
            continue;
        }
        // The last frame of a run has been shown. Play(2, 4, 2) shows 2, 3, 4, 2, 3, 4: the first
        // end leaves one repeat and goes back to 2, the second leaves none and stops on 4.
        if (repeatsLeft_ != repeatForever && --repeatsLeft_ == 0) {
            stopPlaying();
            changed(u"stop at the end");
            return;
        }
        frame_ = from_;
    }
}

std::u16string AnimateCtrl::describeValue() const
{
    if (!clip_)
        return u"animation none";
    return u"animation " + Lang::Platform::decimal(clip_->id) + (playing_ ? u" playing" : u" stopped");
}

LRESULT AnimateCtrl::windowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == win::WM_TIMER && wParam == frameTimer) {
        advanceFrames(1);
        return 0;
    }
    return DialogControl::windowProc(message, wParam, lParam);
}

void AnimateCtrl::stopPlaying()
{
    playing_ = false;
    if (hwnd())
        win::KillTimer(hwnd(), frameTimer);
}

} // namespace ui
