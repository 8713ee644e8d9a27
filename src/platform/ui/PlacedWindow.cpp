/*
 * Stores a window's rectangle and reports its size to the window.
 */
#include "platform/ui/PlacedWindow.h"

#include "platform/win/Message.h"
#include "platform/win/Messages.h"

#include <algorithm>

namespace ui {

void PlacedWindow::MoveWindow(int x, int y, int width, int height)
{
    // WM_SIZE packs each size into 16 bits: unclamped, 70000 would arrive as 4464.
    const int cx = std::clamp(width, 0, 0xFFFF);
    const int cy = std::clamp(height, 0, 0xFFFF);
    // Set before sending, so a WM_SIZE handler reads the new rectangle.
    rect_ = {x, y, x + cx, y + cy};
    if (hwnd())
        win::SendMessageW(hwnd(), win::WM_SIZE, SIZE_RESTORED,
                          win::MAKELPARAM(static_cast<win::WORD>(cx), static_cast<win::WORD>(cy)));
}

} // namespace ui
