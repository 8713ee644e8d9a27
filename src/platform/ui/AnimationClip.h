#pragma once

namespace ui {

// An animation resource: our stand-in for an AVI clip, which here is its size and its frames' count and
// rate. What the frames show is left to a front end.
struct AnimationClip {
    int id = 0;
    int width = 0;
    int height = 0;
    int frameCount = 0;
    int framesPerSecond = 0;
};

} // namespace ui
