/*
 * Turns the device's HRESULT answers into plain return values and exceptions: required stops a
 * null device before the call, and checked raises a failure before any out-value is returned.
 */
#include "phone/PhoneDeviceCalls.h"

#include "phone/PhoneCall.h"

namespace phone {

com::ComPtr<com::IUnknown> getFileSystemObject(IPhoneDevice* device, com::LONG id)
{
    // Owns the returned reference, so leaving by exception releases it too.
    com::ComPtr<com::IUnknown> object;
    checked(required(device).GetFileSystemObject(id, 0, object.put()));
    return object;
}

com::LONG readStartupValueA(IPhoneDevice* device)
{
    com::LONG value = 0;
    checked(required(device).ReadStartupValueA(&value));
    return value;
}

com::LONG readStartupValueB(IPhoneDevice* device)
{
    com::LONG value = 0;
    checked(required(device).ReadStartupValueB(&value));
    return value;
}

void sendPhoneCommand(IPhoneDevice* device, com::LONG command)
{
    checked(required(device).SendPhoneCommand(command, 0, 0));
}

} // namespace phone
