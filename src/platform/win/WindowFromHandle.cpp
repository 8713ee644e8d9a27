/*
 * Looks the handle up under the kernel lock and returns its object only to the owning thread, the
 * one allowed to destroy it.
 */
#include "platform/win/WindowFromHandle.h"

#include "platform/win/Kernel.h"
#include "platform/win/ThreadState.h"
#include "platform/win/WindowTable.h"

namespace win {

Window* windowFromHandle(HWND hwnd)
{
    KernelLock lock(kernelMutex());
    const WindowEntry* entry = WindowTable::instance().find(hwnd, lock);
    if (!entry || entry->threadId != ThreadState::current().id())
        return nullptr;
    return entry->object;
}

} // namespace win
