/*
 * Plays mouse and keyboard input to a window by posting messages and then pumping the queue. Each
 * gesture queues its messages in the order a person's hands would cause them and pumps last, so
 * the window's handlers run within the call.
 */
#include "host/core/PersonInput.h"

#include "platform/win/Message.h"
#include "platform/win/Messages.h"

namespace host {
namespace {

// Packs the point as mouse messages carry it, x in the low word and y in the high one: (10, 30)
// becomes 0x001E000A. Each coordinate keeps its low 16 bits, so -1 travels as 0xFFFF.
win::LPARAM at(win::POINT point)
{
    return win::MAKELPARAM(static_cast<win::WORD>(point.x), static_cast<win::WORD>(point.y));
}

// 0 stands for no key, and click then sends no key messages.
win::WPARAM keyOf(Modifier modifier)
{
    switch (modifier) {
    case Modifier::control: return win::VK_CONTROL;
    case Modifier::shift: return win::VK_SHIFT;
    case Modifier::none: break;
    }
    return 0;
}

// The flags a mouse message carries in its WPARAM, which differ from the virtual keys of keyOf.
win::WPARAM buttonsOf(Modifier modifier)
{
    switch (modifier) {
    case Modifier::control: return win::MK_CONTROL;
    case Modifier::shift: return win::MK_SHIFT;
    case Modifier::none: break;
    }
    return 0;
}

} // namespace

void click(win::HWND window, win::POINT point, Modifier modifier)
{
    const win::WPARAM key = keyOf(modifier);
    if (key)
        win::PostMessageW(window, win::WM_KEYDOWN, key, 0);
    win::PostMessageW(window, win::WM_LBUTTONDOWN, win::MK_LBUTTON | buttonsOf(modifier), at(point));
    // The release no longer carries MK_LBUTTON, for the button is up by then; the modifier stays
    // held until its own key goes up.
    win::PostMessageW(window, win::WM_LBUTTONUP, buttonsOf(modifier), at(point));
    if (key)
        win::PostMessageW(window, win::WM_KEYUP, key, 0);
    win::pumpPending();
}

void doubleClick(win::HWND window, win::POINT point)
{
    win::PostMessageW(window, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at(point));
    win::PostMessageW(window, win::WM_LBUTTONUP, 0, at(point));
    // This posts the second press and then pumps, so the first press is not handled before the
    // second is queued.
    secondPressOfDoubleClick(window, point);
}

void secondPressOfDoubleClick(win::HWND window, win::POINT point)
{
    win::PostMessageW(window, win::WM_LBUTTONDBLCLK, win::MK_LBUTTON, at(point));
    win::PostMessageW(window, win::WM_LBUTTONUP, 0, at(point));
    win::pumpPending();
}

void rightClick(win::HWND window, win::POINT point)
{
    win::PostMessageW(window, win::WM_RBUTTONDOWN, win::MK_RBUTTON, at(point));
    win::PostMessageW(window, win::WM_RBUTTONUP, 0, at(point));
    win::pumpPending();
}

void dragMouse(win::HWND window, win::POINT from, win::POINT to)
{
    win::PostMessageW(window, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at(from));
    // One move straight to the end point, with the button flag set so that it reads as a drag.
    win::PostMessageW(window, win::WM_MOUSEMOVE, win::MK_LBUTTON, at(to));
    win::PostMessageW(window, win::WM_LBUTTONUP, 0, at(to));
    win::pumpPending();
}

void pressKey(win::HWND window, win::WPARAM virtualKey)
{
    win::PostMessageW(window, win::WM_KEYDOWN, virtualKey, 0);
    win::PostMessageW(window, win::WM_KEYUP, virtualKey, 0);
    win::pumpPending();
}

void scrollSideways(win::HWND window, win::WORD request)
{
    win::PostMessageW(window, win::WM_HSCROLL, request, 0);
    win::PostMessageW(window, win::WM_HSCROLL, win::SB_ENDSCROLL, 0);
    win::pumpPending();
}

void pressControlA(win::HWND window)
{
    win::PostMessageW(window, win::WM_KEYDOWN, win::VK_CONTROL, 0);
    // The character is posted ready-made, with no key message for A itself.
    win::PostMessageW(window, win::WM_CHAR, 1, 0);
    win::PostMessageW(window, win::WM_KEYUP, win::VK_CONTROL, 0);
    win::pumpPending();
}

} // namespace host
