#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/ObjectReference.h"

namespace com {

// Makes the proxy of one interface over a reference to an object in another apartment; the proxy
// answers the interface (and IUnknown) and carries every call to the object's apartment.
using ProxyMaker = ComPtr<IUnknown> (*)(ObjectReference reference);

// The proxy maker of `iid`: IUnknown's and IStream's are built in; others are known while a
// ProxyRegistration for them lives (the server of an interface registers its proxies). Null for none.
ProxyMaker findProxyMaker(const IID& iid) noexcept;

// Makes the proxies of one interface known for the object's lifetime. Registrations of one interface
// may overlap; the latest one answers.
class ProxyRegistration {
public:
    ProxyRegistration(const IID& iid, ProxyMaker maker);
    ~ProxyRegistration();
    ProxyRegistration(const ProxyRegistration&) = delete;
    ProxyRegistration& operator=(const ProxyRegistration&) = delete;

private:
    IID iid_;
    ProxyMaker maker_;
};

} // namespace com
