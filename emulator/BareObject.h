#pragma once

#include "PhoneCore.h"

#include "platform/com/IAgileObject.h"
#include "platform/com/Implements.h"

namespace emulator {

// What a phone without utilities hands out for a utility id: an object with no interface but IUnknown
// (and, as every object of a thread-safe phone, IAgileObject).
class BareObject : public com::Implements<com::IAgileObject> {
public:
    explicit BareObject(const PhoneCore& core) noexcept : agile_(!core.apartmentBound()) {}

    [[nodiscard]] com::HRESULT QueryInterface(const com::IID& iid, void** object) override
    {
        if (iid == com::IAgileObject::iid && !agile_) {
            if (!object)
                return com::E_POINTER;
            *object = nullptr;
            return com::E_NOINTERFACE;
        }
        return Implements::QueryInterface(iid, object);
    }

private:
    bool agile_;
};

} // namespace emulator
