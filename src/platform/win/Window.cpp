/*
 * Creates windows, runs their procedures and destroys them, with the window table as the shared
 * record of what exists. Table access happens under the kernel lock, but handlers run with it
 * released, since they may call back into these functions, which take it themselves. After each
 * handler the entry is therefore looked up afresh by handle. Destruction goes through destroyTree,
 * reached from DestroyWindow or the destructor, while invokeWindow is the way a message reaches an
 * object.
 */
#include "platform/win/Window.h"

#include "platform/win/Kernel.h"
#include "platform/win/Messages.h"
#include "platform/win/ThreadState.h"
#include "platform/win/WindowTable.h"

#include <algorithm>

namespace win {

namespace {

WindowTable& table() { return WindowTable::instance(); }

// The window system's order: the window hears WM_DESTROY before its children do, and is forgotten only
// after them, so that its handler can still reach them.
void destroyTree(HWND hwnd)
{
    {
        KernelLock lock(kernelMutex());
        WindowEntry* entry = table().find(hwnd, lock);
        // A WM_DESTROY handler that destroys its own window again comes back here and stops, so
        // the message is sent once.
        if (!entry || entry->destroying)
            return;
        entry->destroying = true;
    }
    invokeWindow(hwnd, WM_DESTROY, 0, 0);

    std::vector<HWND> children;
    {
        KernelLock lock(kernelMutex());
        // Looked up again because the handler may have changed the children. The list is copied
        // because each child, when removed, erases itself from its parent's list.
        if (WindowEntry* entry = table().find(hwnd, lock))
            children = entry->children;
    }
    for (HWND child : children)
        destroyTree(child);

    ThreadState& thread = ThreadState::current();
    if (thread.focus == hwnd)
        thread.focus = nullptr;
    if (thread.capture == hwnd)
        thread.capture = nullptr;
    KernelLock lock(kernelMutex());
    if (WindowEntry* entry = table().find(hwnd, lock)) {
        // The timers go while the entry still gives access to the queue; after remove it is gone.
        entry->queue->killTimers(hwnd);
        table().remove(hwnd, lock);
    }
}

} // namespace

Window::~Window()
{
    KernelLock lock(kernelMutex());
    HWND hwnd = hwnd_;
    WindowEntry* entry = hwnd ? table().find(hwnd, lock) : nullptr;
    if (!entry)
        return;
    // From here invokeWindow finds no object, so this window gets no WM_DESTROY while its children
    // still get theirs.
    entry->object = nullptr;
    if (entry->destroying)
        return; // destroyTree is further up this thread's stack and finishes the job
    if (entry->threadId != ThreadState::current().id()) {
        table().remove(hwnd, lock); // no message may run on the wrong thread
        return;
    }
    // destroyTree locks the same mutex itself, so holding it here would deadlock.
    lock.unlock();
    destroyTree(hwnd);
}

HWND Window::create(HWND parent, int id)
{
    if (hwnd_)
        return nullptr;
    ThreadState& thread = ThreadState::current();
    HWND hwnd = nullptr;
    {
        KernelLock lock(kernelMutex());
        if (parent && !table().find(parent, lock))
            return nullptr;
        hwnd = table().add({this, parent, id, thread.id(), thread.sharedQueue(lock), {}, false}, lock);
        // Set before WM_CREATE is sent, so that the handler can already use hwnd().
        hwnd_ = hwnd;
    }
    if (invokeWindow(hwnd, WM_CREATE, 0, 0) == -1) {
        // This also sends WM_DESTROY, and removing the entry clears hwnd_, so create can be tried
        // again on the same object.
        DestroyWindow(hwnd);
        return nullptr;
    }
    return hwnd;
}

LRESULT Window::windowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT invokeWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* object = nullptr;
    {
        KernelLock lock(kernelMutex());
        WindowEntry* entry = table().find(hwnd, lock);
        if (!entry || entry->threadId != ThreadState::current().id())
            return 0;
        object = entry->object;
    }
    // Only this thread destroys its windows, so the object outlives the unlocked call.
    return object ? object->windowProc(message, wParam, lParam) : 0;
}

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM, LPARAM)
{
    if (message == WM_CLOSE)
        DestroyWindow(hwnd);
    return 0;
}

BOOL DestroyWindow(HWND hwnd)
{
    {
        KernelLock lock(kernelMutex());
        WindowEntry* entry = table().find(hwnd, lock);
        if (!entry || entry->threadId != ThreadState::current().id())
            return FALSE;
    }
    destroyTree(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    KernelLock lock(kernelMutex());
    return table().find(hwnd, lock) ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd)
{
    KernelLock lock(kernelMutex());
    WindowEntry* entry = table().find(hwnd, lock);
    return entry && table().find(entry->parent, lock) ? entry->parent : nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    KernelLock lock(kernelMutex());
    WindowEntry* entry = table().find(hwnd, lock);
    return entry ? entry->id : 0;
}

HWND GetDlgItem(HWND parent, int id)
{
    KernelLock lock(kernelMutex());
    WindowEntry* entry = table().find(parent, lock);
    if (!entry)
        return nullptr;
    // Looks at direct children only, in the order they were created; with duplicate identifiers
    // the oldest one wins.
    auto found = std::find_if(entry->children.begin(), entry->children.end(), [&](HWND child) {
        WindowEntry* childEntry = table().find(child, lock);
        return childEntry && childEntry->id == id;
    });
    return found == entry->children.end() ? nullptr : *found;
}

} // namespace win
