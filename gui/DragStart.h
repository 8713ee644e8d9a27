#pragma once

namespace gui {

// After a left press that may start a drag: waits, without letting any event through (the press must
// stay the toolkit's current event), until the pointer has moved the system's drag distance with the
// button held (true) or the button is let go first (false: a click, not a drag).
bool pointerLeavesPress();

} // namespace gui
