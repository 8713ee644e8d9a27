#pragma once

#include "PhoneCore.h"

#include "platform/com/IAgileObject.h"
#include "platform/com/Implements.h"

namespace emulator {

// The COM part of every object of an emulated phone. The phone is thread-safe and says so
// (IAgileObject), so that marshalling hands its objects over as they are; a phone that lives in a
// server apartment of its own (PhoneServerThread) does not, and its objects are reached through proxies
// that carry every call to that apartment's thread, as a phone server's are.
template <class... Interfaces>
class PhoneObject : public com::Implements<Interfaces..., com::IAgileObject> {
public:
    using Implements = com::Implements<Interfaces..., com::IAgileObject>;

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

protected:
    explicit PhoneObject(const PhoneCore& core) noexcept : agile_(!core.apartmentBound()) {}

private:
    bool agile_;
};

} // namespace emulator
