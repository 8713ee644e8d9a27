/*
 * Runs the phone's objects on a thread with an apartment of its own. The constructor starts it,
 * phoneObject has objects made there through the channel, and the destructor ends it.
 */
#include "PhoneServerThread.h"

#include "EmulatedPhoneDevice.h"

#include "platform/com/Apartment.h"
#include "platform/com/Marshal.h"

#include <future>

namespace emulator {

PhoneServerThread::PhoneServerThread(std::shared_ptr<PhoneCore> core) : core_(std::move(core))
{
    core_->bindToApartment();
    std::promise<std::shared_ptr<com::ApartmentChannel>> opened;
    std::future<std::shared_ptr<com::ApartmentChannel>> channel = opened.get_future();
    thread_ = std::thread([opened = std::move(opened)]() mutable {
        const com::Apartment apartment;
        const std::shared_ptr<com::ApartmentChannel> own = com::ApartmentChannel::current();
        opened.set_value(own);
        own->serveUntilStopped();
    });
    // Waits until the thread has published its channel, so phoneObject and the destructor find it
    // set.
    channel_ = channel.get();
}

PhoneServerThread::~PhoneServerThread()
{
    // Must come before the join, which would otherwise wait for a loop that never ends.
    channel_->stopLoop();
    thread_.join();
}

com::ComPtr<com::IUnknown> PhoneServerThread::phoneObject() const
{
    com::ComPtr<com::IStream> packet;
    const com::HRESULT made = channel_->call([&] {
        com::ComPtr<com::IUnknown> object;
        object.attach(static_cast<phone::IPhoneDevice*>(com::make<EmulatedPhoneDevice>(core_).detach()));
        return com::CoMarshalInterThreadInterfaceInStream(com::IUnknown::iid, object.get(), packet.put());
    });
    com::ComPtr<com::IUnknown> proxy;
    // detach gives up our reference because this call releases the stream itself.
    if (com::SUCCEEDED(made))
        (void)com::CoGetInterfaceAndReleaseStream(packet.detach(), com::IUnknown::iid, proxy.putVoid());
    return proxy;
}

} // namespace emulator
