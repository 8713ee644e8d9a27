#include "PhoneEmulator.h"

#include "DemoImage.h"
#include "EmulatedPhoneDevice.h"

namespace emulator {

PhoneEmulator::PhoneEmulator() : core_(std::make_shared<PhoneCore>(std::make_shared<PhoneClock>())) {}

com::ComPtr<com::IUnknown> PhoneEmulator::phoneObject() const
{
    com::ComPtr<com::IUnknown> object;
    object.attach(static_cast<phone::IPhoneDevice*>(com::make<EmulatedPhoneDevice>(core_).detach()));
    return object;
}

void PhoneEmulator::loadDemoImage()
{
    DemoImage::loadPrimary(fileSystem(FileSystemSlot::Primary));
    DemoImage::loadAlternate(fileSystem(FileSystemSlot::Alternate));
}

} // namespace emulator
