/*
 * Finds a window's rectangle on the screen by adding the offsets of its placed parents, up to the
 * first dialog that is not a child. Windows of other threads are treated as not found.
 */
#include "platform/ui/ScreenRect.h"

#include "platform/ui/Dialog.h"
#include "platform/win/Kernel.h"
#include "platform/win/ThreadState.h"
#include "platform/win/WindowTable.h"

namespace ui {
namespace {

// The placed window behind a handle of this thread, and its parent.
const PlacedWindow* placedWindow(win::HWND hwnd, win::HWND& parent)
{
    win::KernelLock lock(win::kernelMutex());
    const win::WindowEntry* entry = win::WindowTable::instance().find(hwnd, lock);
    if (!entry || entry->threadId != win::ThreadState::current().id())
        return nullptr;
    parent = entry->parent;
    // Null for a window of another kind, though `parent` has been set by then.
    return dynamic_cast<const PlacedWindow*>(entry->object);
}

bool placedOnScreen(const PlacedWindow& window)
{
    const auto* dialog = dynamic_cast<const Dialog*>(&window);
    return dialog && (dialog->dialogTemplate().style & WS_CHILD) == 0;
}

} // namespace

std::optional<RECT> screenRect(win::HWND hwnd)
{
    win::HWND parent = nullptr;
    const PlacedWindow* window = placedWindow(hwnd, parent);
    if (!window)
        return std::nullopt;
    RECT rect = window->windowRect();
    while (parent && !placedOnScreen(*window)) {
        window = placedWindow(parent, parent);
        // A parent that is not a placed window of this thread ends the walk, and the sum so far is
        // the answer.
        if (!window)
            break;
        const RECT outer = window->windowRect();
        // A control at 10,20 in a child page at 5,30 of a dialog at 100,200 comes out at 115,250.
        rect = {rect.left + outer.left, rect.top + outer.top, rect.right + outer.left, rect.bottom + outer.top};
    }
    return rect;
}

} // namespace ui
