#pragma once

#include "platform/ui/AnimationClip.h"
#include "platform/ui/DialogControl.h"

#include <optional>

namespace ui {

class ResourceModule;

// An animation control: plays a clip of a resource module. While it plays, a window timer at the clip's
// frame rate advances it frame by frame (a desktop may advance it too); at the end of the played range it
// starts that range again while repeats are left. Its history holds every open, play, stop and close.
class AnimateCtrl : public DialogControl {
public:
    // Play's `to` for the last frame and `repeat` for playing without end.
    static constexpr UINT lastFrame = 0xFFFF;
    static constexpr UINT repeatForever = 0xFFFFFFFF;

    using DialogControl::DialogControl;

    // Opens clip `clipId` of `module`, closing any clip before. Without ACS_CENTER the control takes the
    // clip's size, its top left corner staying. FALSE, and no clip, when the module has no such clip.
    BOOL Open(const ResourceModule& module, int clipId);
    void Close();
    // Plays frames `from` to `to` (both counted from 0), `repeat` times. FALSE without a clip or for frames
    // the clip does not have.
    BOOL Play(UINT from, UINT to, UINT repeat);
    BOOL Stop();

    const AnimationClip* clip() const noexcept { return clip_ ? &*clip_ : nullptr; }
    bool isPlaying() const noexcept { return playing_; }
    UINT currentFrame() const noexcept { return frame_; }
    // Shows the next `count` frames of the playing range, as the timer does; nothing when stopped.
    void advanceFrames(UINT count);

protected:
    std::u16string describeValue() const override;
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void stopPlaying();

    std::optional<AnimationClip> clip_;
    bool playing_ = false;
    UINT from_ = 0;
    UINT to_ = 0;
    UINT repeatsLeft_ = 0; // repeatForever never counts down
    UINT frame_ = 0;
};

} // namespace ui
