#pragma once

#include "platform/ui/Geometry.h"
#include "platform/win/Window.h"

namespace ui {

// SIZE_RESTORED: the only kind of WM_SIZE sent here.
inline constexpr win::WPARAM SIZE_RESTORED = 0;

// A window with a place: its rectangle in its parent's client coordinates (the screen's for a top-level
// window). Nothing is drawn here, so the client area is the whole window. A window starts empty at the
// origin until it is moved.
class PlacedWindow : public win::Window {
public:
    // Places the window and sends it WM_SIZE (SIZE_RESTORED, client width and height); negative sizes
    // count as 0, and sizes are limited to what WM_SIZE can carry.
    void MoveWindow(int x, int y, int width, int height);

    RECT windowRect() const noexcept { return rect_; }
    SIZE clientSize() const noexcept { return {rect_.right - rect_.left, rect_.bottom - rect_.top}; }
    RECT GetClientRect() const noexcept { return {0, 0, rect_.right - rect_.left, rect_.bottom - rect_.top}; }

    // Asks for the whole window to be drawn again; a front end draws it, here it is only counted.
    void Invalidate() noexcept { ++invalidations_; }
    unsigned invalidations() const noexcept { return invalidations_; }

private:
    RECT rect_;
    unsigned invalidations_ = 0;
};

} // namespace ui
