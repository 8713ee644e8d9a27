#pragma once

#include "platform/win/Kernel.h"
#include "platform/win/KernelObject.h"
#include "platform/win/Types.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace win {

// Every open kernel-object handle. A wait holds the objects it waits for, so closing a handle while
// another thread waits on it leaves that wait intact. Every member expects the kernel lock.
class HandleTable {
public:
    static HandleTable& instance();

    HANDLE add(std::shared_ptr<KernelObject> object, KernelLock& lock);
    std::shared_ptr<KernelObject> find(HANDLE handle, KernelLock& lock) const;
    bool remove(HANDLE handle, KernelLock& lock);

    template <class T>
    T* findAs(HANDLE handle, KernelLock& lock) const
    {
        return dynamic_cast<T*>(find(handle, lock).get()); // the table keeps the object alive
    }

private:
    std::unordered_map<std::uintptr_t, std::shared_ptr<KernelObject>> objects_;
    std::uintptr_t lastHandle_ = 0;
};

} // namespace win
