#pragma once

#include "platform/win/Types.h"

namespace host {

// What a person's mouse and keyboard send to a window: the messages are posted to its queue and then
// pumped, as a message loop would. Points are in the window's client coordinates. A press with Ctrl or
// Shift is framed by that key's going down and up, so that GetKeyState sees it as a person would.
enum class Modifier { none, control, shift };

void click(win::HWND window, win::POINT point, Modifier modifier = Modifier::none);
void doubleClick(win::HWND window, win::POINT point);
// The second press of a double click, for a screen whose first press has already been sent as a click.
void secondPressOfDoubleClick(win::HWND window, win::POINT point);
void rightClick(win::HWND window, win::POINT point);
// The left button pressed at `from`, moved to `to` and released there.
void dragMouse(win::HWND window, win::POINT from, win::POINT to);
// A key going down and up; character keys type their character on the way (Enter types 13).
void pressKey(win::HWND window, win::WPARAM virtualKey);
// Ctrl+A: the character 1 typed while Ctrl is down.
void pressControlA(win::HWND window);
// A click on an arrow or the track of the window's horizontal scroll bar: `request` (SB_LINELEFT, ...),
// then SB_ENDSCROLL as the button is let go.
void scrollSideways(win::HWND window, win::WORD request);

} // namespace host
