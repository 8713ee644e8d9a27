#pragma once

#include "platform/com/ProxyTable.h"

#include <memory>
#include <vector>

namespace emulator {

// The proxies of the phone's interfaces, known to marshalling while this object lives: what a phone
// server registers so that its objects can be called from other apartments. The server's own slots,
// which the control never calls, answer E_NOTIMPL in the proxy without a trip.
class PhoneProxies {
public:
    PhoneProxies();

private:
    std::vector<std::unique_ptr<com::ProxyRegistration>> registrations_;
};

} // namespace emulator
