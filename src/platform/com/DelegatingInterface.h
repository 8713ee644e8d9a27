#pragma once

#include "platform/com/IUnknown.h"

namespace com {

// One more interface of an object, kept as a member of it: it shares the object's identity and its
// reference count, so it lives exactly as long as the object does.
template <class Interface>
class DelegatingInterface : public Interface {
public:
    explicit DelegatingInterface(IUnknown& owner) noexcept : owner_(owner) {}
    DelegatingInterface(const DelegatingInterface&) = delete;
    DelegatingInterface& operator=(const DelegatingInterface&) = delete;

    [[nodiscard]] HRESULT QueryInterface(const IID& iid, void** object) override
    {
        return owner_.QueryInterface(iid, object);
    }
    ULONG AddRef() override { return owner_.AddRef(); }
    ULONG Release() override { return owner_.Release(); }

protected:
    ~DelegatingInterface() = default;

private:
    IUnknown& owner_;
};

} // namespace com
