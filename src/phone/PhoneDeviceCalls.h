#pragma once

#include "phone/IPhoneDevice.h"
#include "platform/com/ComPtr.h"

namespace phone {

// Wrappers of IPhoneDevice: a failure or a null device raises _com_error.
com::ComPtr<com::IUnknown> getFileSystemObject(IPhoneDevice* device, com::LONG id);
com::LONG readStartupValueA(IPhoneDevice* device);
com::LONG readStartupValueB(IPhoneDevice* device);
void sendPhoneCommand(IPhoneDevice* device, com::LONG command);

} // namespace phone
