#pragma once

#include "platform/com/IAgileObject.h"
#include "platform/com/Implements.h"
#include "platform/com/ObjectReference.h"

#include <new>
#include <utility>

namespace com {

// What every proxy shares: the reference to the object it stands for and the trip to that object's
// apartment. Marshalling a proxy hands on that reference, so a proxy never leads to another proxy.
class ProxyObject {
public:
    const ObjectReference& remote() const noexcept { return remote_; }

protected:
    explicit ProxyObject(ObjectReference remote) noexcept : remote_(std::move(remote)) {}
    virtual ~ProxyObject() = default;
    ProxyObject(const ProxyObject&) = delete;
    ProxyObject& operator=(const ProxyObject&) = delete;

    // Runs `body` with the object on its apartment's thread and answers what it answers;
    // RPC_E_DISCONNECTED when that apartment has ended.
    template <class Interface, class Body>
    HRESULT invoke(Body&& body) const
    {
        Interface& target = *static_cast<Interface*>(remote_.object());
        if (!remote_.home())
            return body(target);
        return remote_.home()->call([&]() -> HRESULT { return body(target); });
    }

    // Another interface of the object, as a proxy of its own.
    [[nodiscard]] HRESULT queryRemote(const IID& iid, void** object) const;

private:
    ObjectReference remote_;
};

// The proxy of `Interface`: a proxy class derives from it and implements each method with forward().
// It answers Interface and its bases itself and asks the object for any other interface.
template <class Interface>
class InterfaceProxy : public Implements<Interface>, public ProxyObject {
public:
    explicit InterfaceProxy(ObjectReference remote) noexcept : ProxyObject(std::move(remote)) {}

    [[nodiscard]] HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid == IAgileObject::iid) // the calls still run on the object's own thread
            return E_NOINTERFACE;
        if (SUCCEEDED(Implements<Interface>::QueryInterface(iid, object)))
            return S_OK;
        return queryRemote(iid, object);
    }

protected:
    template <class Body>
    HRESULT forward(Body&& body) const
    {
        return invoke<Interface>(std::forward<Body>(body));
    }
};

// An interface pointer that a caller hands to a callee in another apartment: described where the caller
// is, resolved where the callee is (inside the forwarded body).
template <class Interface>
class InArgument {
public:
    explicit InArgument(Interface* object)
    {
        if (object)
            described_ = ObjectReference::describe(object, Interface::iid, reference_);
    }

    // Failed when the object cannot be handed over; the call must not be made then.
    HRESULT described() const noexcept { return described_; }

    [[nodiscard]] HRESULT resolve(ComPtr<Interface>& object) const
    {
        object.reset();
        if (!reference_)
            return S_OK;
        return reference_.resolve(Interface::iid, object.putVoid());
    }

private:
    ObjectReference reference_;
    HRESULT described_ = S_OK;
};

// An interface pointer that a callee in another apartment hands back: slot() and pack() in the forwarded
// body, unpack() afterwards where the caller is.
template <class Interface>
class OutArgument {
public:
    explicit OutArgument(Interface** out) noexcept : out_(out)
    {
        if (out_)
            *out_ = nullptr;
    }

    Interface** slot() noexcept { return out_ ? received_.put() : nullptr; }

    [[nodiscard]] HRESULT pack()
    {
        if (!received_)
            return S_OK;
        const HRESULT hr = ObjectReference::describe(received_.get(), Interface::iid, reference_);
        received_.reset();
        return hr;
    }

    [[nodiscard]] HRESULT unpack()
    {
        if (!out_ || !reference_)
            return S_OK;
        return reference_.resolve(Interface::iid, reinterpret_cast<void**>(out_));
    }

private:
    Interface** out_;
    ComPtr<Interface> received_;
    ObjectReference reference_;
};

// The ProxyMaker of a proxy class.
template <class Proxy>
ComPtr<IUnknown> makeProxy(ObjectReference reference)
{
    try {
        ComPtr<Proxy> proxy = make<Proxy>(std::move(reference));
        ComPtr<IUnknown> unknown;
        (void)proxy->QueryInterface(IUnknown::iid, unknown.putVoid());
        return unknown;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace com
