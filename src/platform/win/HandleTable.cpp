/*
 * Maps handle numbers to shared kernel objects in one process-wide table; callers pass the kernel
 * lock to show that they hold it.
 */
#include "platform/win/HandleTable.h"

namespace win {

namespace {

std::uintptr_t key(HANDLE handle) { return reinterpret_cast<std::uintptr_t>(handle); }

} // namespace

HandleTable& HandleTable::instance()
{
    static HandleTable table;
    return table;
}

HANDLE HandleTable::add(std::shared_ptr<KernelObject> object, KernelLock&)
{
    // Handles run 4, 8, 12 and so on. A closed handle's number does not go to the next object, so
    // a stale handle finds nothing.
    lastHandle_ += 4; // the window system's handles are multiples of four
    objects_.emplace(lastHandle_, std::move(object));
    return reinterpret_cast<HANDLE>(lastHandle_);
}

std::shared_ptr<KernelObject> HandleTable::find(HANDLE handle, KernelLock&) const
{
    auto found = objects_.find(key(handle));
    return found == objects_.end() ? nullptr : found->second;
}

bool HandleTable::remove(HANDLE handle, KernelLock&) { return objects_.erase(key(handle)) > 0; }

} // namespace win
