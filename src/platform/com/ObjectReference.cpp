/*
 * Describes an object for use from other apartments and turns the description back into a callable
 * pointer. describe() records the object, its interface and its home apartment; resolve() compares
 * that home with the calling thread and gives either the object or a new proxy. The proxies'
 * queryRemote() joins both steps, describing on the object's side and resolving on the caller's.
 */
#include "platform/com/ObjectReference.h"

#include "platform/com/IAgileObject.h"
#include "platform/com/InterfaceProxy.h"
#include "platform/com/ProxyTable.h"

namespace com {

bool isAgile(IUnknown* object) noexcept
{
    ComPtr<IUnknown> agile;
    return object && SUCCEEDED(object->QueryInterface(IAgileObject::iid, agile.putVoid()));
}

ObjectReference::ObjectReference(ComPtr<IUnknown> object, const IID& iid,
                                 std::shared_ptr<ApartmentChannel> home) noexcept
    : object_(std::move(object)), iid_(iid), home_(std::move(home))
{
}

ObjectReference& ObjectReference::operator=(ObjectReference&& other) noexcept
{
    if (this != &other) {
        // Sends the old reference home before it is overwritten; plain member assignment would
        // release it on this thread.
        reset();
        object_ = std::move(other.object_);
        iid_ = other.iid_;
        home_ = std::move(other.home_);
    }
    return *this;
}

void ObjectReference::reset() noexcept
{
    if (object_ && home_ && !home_->isOwnThread()) {
        try {
            home_->post([object = std::move(object_)]() mutable { object.reset(); });
        } catch (...) {
            // Without memory for the trip the reference goes here: better than never.
        }
    }
    object_.reset();
    home_.reset();
}

HRESULT ObjectReference::describe(IUnknown* object, const IID& iid, ObjectReference& reference)
{
    reference.reset();
    if (!object)
        return E_POINTER;
    if (const auto* proxy = dynamic_cast<const ProxyObject*>(object)) {
        const ObjectReference& remote = proxy->remote();
        // Keeps the interface the proxy was made for, not `iid`: resolve() looks up the maker by
        // it and only then queries for the wanted interface.
        reference = ObjectReference(ComPtr<IUnknown>(remote.object()), remote.iid(), remote.home());
        return S_OK;
    }
    if (isAgile(object)) {
        reference = ObjectReference(ComPtr<IUnknown>(object), iid, nullptr);
        return S_OK;
    }
    std::shared_ptr<ApartmentChannel> home = ApartmentChannel::current();
    if (!home)
        return CO_E_NOTINITIALIZED;
    // Checked now, so the failure shows where the object is marshalled and not later at the
    // receiver.
    if (!findProxyMaker(iid))
        return REGDB_E_IIDNOTREG;
    reference = ObjectReference(ComPtr<IUnknown>(object), iid, std::move(home));
    return S_OK;
}

HRESULT ObjectReference::resolve(const IID& wanted, void** object) const
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!object_)
        return E_POINTER;
    if (!home_ || home_->isOwnThread())
        return object_->QueryInterface(wanted, object);
    const ProxyMaker maker = findProxyMaker(iid_);
    if (!maker)
        return E_NOINTERFACE;
    // The proxy gets a counted reference of its own, so this description can be resolved again or
    // dropped.
    ComPtr<IUnknown> proxy = maker(ObjectReference(object_, iid_, home_));
    if (!proxy)
        return E_OUTOFMEMORY;
    return proxy->QueryInterface(wanted, object);
}

HRESULT ProxyObject::queryRemote(const IID& iid, void** object) const
{
    ObjectReference found;
    const HRESULT hr = invoke<IUnknown>([&](IUnknown& target) -> HRESULT {
        ComPtr<IUnknown> other;
        if (const HRESULT queried = target.QueryInterface(iid, other.putVoid()); FAILED(queried))
            return queried;
        // Runs inside the call, so a non-agile result gets the object's apartment as its home, not
        // the caller's.
        return ObjectReference::describe(other.get(), iid, found);
    });
    // To someone querying, an interface without a proxy is one the object does not offer.
    if (FAILED(hr))
        return hr == REGDB_E_IIDNOTREG ? E_NOINTERFACE : hr;
    return found.resolve(iid, object);
}

} // namespace com
