#pragma once

#include "platform/win/Types.h"

namespace win {

// A window: a handle in the window table and a window procedure. Derive from it, override windowProc
// and pass what you do not handle on to Window::windowProc. The creating thread owns the window: only it
// runs the procedure (messages from other threads wait in its queue) and only it may destroy the window.
class Window {
public:
    Window() = default;
    // Destroys the window if it still exists. Its children are told (WM_DESTROY), this object is not:
    // its derived part is already gone.
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window as a child of `parent` with control identifier `id`, or as a top-level window
    // when `parent` is null, and sends it WM_CREATE; a handler that returns -1 makes the creation fail.
    // Null on failure: the object already has a window, the parent is not a window, or WM_CREATE refused.
    HWND create(HWND parent = nullptr, int id = 0);
    HWND hwnd() const noexcept { return hwnd_; }

protected:
    virtual LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend class WindowTable;
    friend LRESULT invokeWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
};

// The default handling: WM_CLOSE destroys the window; everything else is answered with 0.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Sends WM_DESTROY to the window, then destroys its children the same way, then forgets it (and its
// timers, and the thread's focus and capture if it had them). FALSE for a window of another thread.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
int GetDlgCtrlID(HWND hwnd);
// The child of `parent` with control identifier `id`, or null.
HWND GetDlgItem(HWND parent, int id);

} // namespace win
