#pragma once

#include "PhoneCore.h"
#include "PhoneProxies.h"

#include "platform/com/ApartmentChannel.h"
#include "platform/com/ComPtr.h"

#include <memory>
#include <thread>

namespace emulator {

// A phone server's thread: the phone's objects live in an apartment of its own on a thread that does
// nothing but serve their calls, as a phone server's objects live in its server. Other threads reach
// them only through proxies (registered while this lives). When it goes, the loop ends and every proxy
// answers RPC_E_DISCONNECTED.
class PhoneServerThread {
public:
    explicit PhoneServerThread(std::shared_ptr<PhoneCore> core);
    ~PhoneServerThread();
    PhoneServerThread(const PhoneServerThread&) = delete;
    PhoneServerThread& operator=(const PhoneServerThread&) = delete;

    // A new phone object, made on the server thread and handed to the calling thread (which must be in
    // an apartment) as a proxy. Null when that failed.
    com::ComPtr<com::IUnknown> phoneObject() const;

    std::thread::id threadId() const noexcept { return thread_.get_id(); }

private:
    PhoneProxies proxies_;
    std::shared_ptr<PhoneCore> core_;
    std::shared_ptr<com::ApartmentChannel> channel_;
    std::thread thread_;
};

} // namespace emulator
