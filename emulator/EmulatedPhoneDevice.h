/*
 * Declares one object that presents a PhoneCore through two interfaces, the device and the
 * diagnostic channel. Its only member is the shared core, where the values and answers it returns
 * come from.
 */
#pragma once

#include "PhoneCore.h"

#include "phone/IPhoneDevice.h"
#include "phone/IPhoneDiagChannel.h"
#include "PhoneObject.h"

#include <memory>

namespace emulator {

// The phone object a host hands to the control: the device and its diagnostic channel.
class EmulatedPhoneDevice : public PhoneObject<phone::IPhoneDevice, phone::IPhoneDiagChannel> {
public:
    // The core must not be null, because the base class is built from *core.
    explicit EmulatedPhoneDevice(std::shared_ptr<PhoneCore> core);

    // Takes ids 14 and 20 for file systems, 18 and 19 for utilities; the body answers others with
    // E_INVALIDARG and leaves *object null.
    com::HRESULT GetFileSystemObject(com::LONG id, com::LONG reserved, com::IUnknown** object) override;
    com::HRESULT ReadStartupValueA(com::LONG* value) override;
    com::HRESULT SendPhoneCommand(com::LONG command, com::LONG argument1, com::LONG argument2) override;
    com::HRESULT ReadStartupValueB(com::LONG* value) override;

    // `responseLength` carries the buffer's capacity in and the number of bytes delivered out,
    // which is 0 when the diagnostic fails. The flags, reserved value and timeout are passed on as
    // text and do not reach the diagnostic itself.
    com::HRESULT SendRequest(com::ULONG requestLength, const com::BYTE* request, com::LONG flags, com::LONG reserved,
                             com::ULONG timeoutMs, com::ULONG* responseLength, com::BYTE* response) override;

    // The server's own slots, never called by the control; one definition serves both interfaces.
    com::HRESULT Reserved3() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved4() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved5() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved6() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved8() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved9() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved10() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved11() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved12() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved13() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved14() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved16() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved17() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved18() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved19() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved20() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved21() override { return com::E_NOTIMPL; }

private:
    std::shared_ptr<PhoneCore> core_;
};

} // namespace emulator
