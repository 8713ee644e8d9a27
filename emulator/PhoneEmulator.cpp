/*
 * Builds one phone core and hands out phone objects over it, made directly here or, once a server
 * thread exists, obtained from that thread, which works on the same core.
 */
#include "PhoneEmulator.h"

#include "DemoImage.h"
#include "EmulatedPhoneDevice.h"
#include "PhoneServerThread.h"

namespace emulator {

PhoneEmulator::PhoneEmulator() : core_(std::make_shared<PhoneCore>(std::make_shared<PhoneClock>())) {}

com::ComPtr<com::IUnknown> PhoneEmulator::phoneObject() const
{
    if (server_)
        return server_->phoneObject();
    com::ComPtr<com::IUnknown> object;
    // The cast picks which base serves as the IUnknown; attach takes over the reference detach
    // gave up.
    object.attach(static_cast<phone::IPhoneDevice*>(com::make<EmulatedPhoneDevice>(core_).detach()));
    return object;
}

void PhoneEmulator::loadDemoImage()
{
    DemoImage::loadPrimary(fileSystem(FileSystemSlot::Primary));
    DemoImage::loadAlternate(fileSystem(FileSystemSlot::Alternate));
}

} // namespace emulator

namespace emulator {

void PhoneEmulator::runOnServerThread()
{
    // A repeated call keeps the server already running.
    if (!server_)
        server_ = std::make_shared<PhoneServerThread>(core_);
}

std::thread::id PhoneEmulator::serverThreadId() const { return server_ ? server_->threadId() : std::thread::id{}; }

} // namespace emulator
