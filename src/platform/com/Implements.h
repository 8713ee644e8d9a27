#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/IUnknown.h"

#include <atomic>
#include <memory>
#include <utility>

namespace com {

// An interface that extends another declares `using Base = TheOther;`, so that objects implementing it
// answer QueryInterface for the whole chain.
template <class Interface>
concept ExtendsInterface = requires { typename Interface::Base; };

// The IUnknown part of an object implementing `Interfaces` (the most derived ones; their bases are
// answered through their Base chain). The count is atomic: objects may be released on any thread, and the
// release that reaches zero destroys the object exactly once. Create objects with com::make().
template <class... Interfaces>
class Implements : public Interfaces... {
public:
    [[nodiscard]] HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid == IUnknown::iid)
            *object = static_cast<IUnknown*>(static_cast<First*>(this));
        else
            (void)(find<Interfaces>(iid, object) || ...);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }

    ULONG Release() override
    {
        const ULONG remaining = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (remaining == 0)
            delete this;
        return remaining;
    }

    Implements(const Implements&) = delete;
    Implements& operator=(const Implements&) = delete;

protected:
    Implements() = default;
    virtual ~Implements() = default;

private:
    template <class First_, class...>
    struct FirstOf {
        using Type = First_;
    };
    using First = typename FirstOf<Interfaces...>::Type;

    template <class Interface, class Via = Interface>
    bool find(const IID& iid, void** object)
    {
        if (iid == Interface::iid) {
            *object = static_cast<Interface*>(static_cast<Via*>(this));
            return true;
        }
        if constexpr (ExtendsInterface<Interface>)
            return find<typename Interface::Base, Via>(iid, object);
        else
            return false;
    }

    std::atomic<ULONG> refs_{1};
};

// Creates a COM object and hands its first reference to the caller.
template <class T, class... Args>
ComPtr<T> make(Args&&... args)
{
    ComPtr<T> result;
    result.attach(std::make_unique<T>(std::forward<Args>(args)...).release());
    return result;
}

} // namespace com
