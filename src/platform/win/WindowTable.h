#pragma once

#include "platform/win/Kernel.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Types.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace win {

class Window;

struct WindowEntry {
    Window* object = nullptr; // null once the object is being destroyed: no message may reach it then
    HWND parent = nullptr;
    int id = 0;
    DWORD threadId = 0; // the owner: the creating thread, the only one that runs the window procedure
    std::shared_ptr<MessageQueue> queue;
    std::vector<HWND> children;
    bool destroying = false;
};

// Every window that exists, by handle. Every member expects the kernel lock to be held.
class WindowTable {
public:
    static WindowTable& instance();

    HWND add(WindowEntry entry, KernelLock& lock);
    WindowEntry* find(HWND hwnd, KernelLock& lock);
    // Removes the window and its descendants without a message, and detaches their objects' handles.
    void remove(HWND hwnd, KernelLock& lock);
    void removeOwnedBy(DWORD threadId, KernelLock& lock);

private:
    std::unordered_map<std::uintptr_t, WindowEntry> entries_;
    std::uintptr_t lastHandle_ = 0;
};

// Runs the window procedure of `hwnd` on the calling thread; 0 without a call when `hwnd` is no window,
// belongs to another thread or its object has gone.
LRESULT invokeWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace win
