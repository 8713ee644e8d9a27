/*
 * Hands out the names of one directory listing one at a time, each as a newly allocated string,
 * until it answers S_FALSE. The listing is fixed at construction; calls share just the position in
 * it, which the mutex guards.
 */
#include "EmulatedNameEnum.h"

namespace emulator {

EmulatedNameEnum::EmulatedNameEnum(std::shared_ptr<PhoneCore> core, std::u16string directory,
                                   ListedNames names)
    : PhoneObject(*core), core_(std::move(core)), directory_(std::move(directory)), names_(std::move(names))
{
}

com::HRESULT EmulatedNameEnum::Next(com::LONG count, com::BSTR* name, com::LONG* fetched)
{
    return core_->call("enum", "Next", {std::to_string(count)}, directory_, [&]() -> com::HRESULT {
        if (name == nullptr)
            return com::E_POINTER;
        *name = nullptr;
        if (fetched != nullptr)
            *fetched = 0;
        if (count != 1)
            return com::E_INVALIDARG;
        std::lock_guard lock(mutex_);
        if (next_ == names_.size())
            return com::S_FALSE;
        const std::u16string_view text = names_[next_];
        *name = com::SysAllocStringLen(text.data(), static_cast<com::UINT>(text.size()));
        if (*name == nullptr)
            return com::E_OUTOFMEMORY;
        // Moves on only once the string exists, so a failed allocation leaves the same name for
        // the next call.
        ++next_;
        if (fetched != nullptr)
            *fetched = 1;
        return com::S_OK;
    });
}

} // namespace emulator
