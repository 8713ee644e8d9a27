#pragma once

#include "PhoneCore.h"

#include "phone/IPhoneFileUtility.h"
#include "PhoneObject.h"

#include <memory>
#include <string>

namespace emulator {

// Utility object 18 or 19, working on the file system of the same set.
class EmulatedFileUtility : public PhoneObject<phone::IPhoneFileUtility> {
public:
    EmulatedFileUtility(std::shared_ptr<PhoneCore> core, FileSystemSlot slot);

    com::HRESULT OpenFileStream(com::BSTR path, com::IUnknown** stream, com::LONG reserved) override;
    com::HRESULT GetLinkTarget(com::BSTR linkPath, com::BSTR* target) override;
    com::HRESULT DeleteTree(com::BSTR path) override;
    com::HRESULT PutItemFile(com::BSTR path, com::LONG count, const com::BYTE* bytes) override;
    com::HRESULT GetItemFile(com::BSTR path, com::LONG* count, com::BYTE* buffer) override;

    // The server's own slots, never called by the control.
    com::HRESULT Reserved3() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved4() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved5() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved7() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved8() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved9() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved10() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved11() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved13() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved14() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved15() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved17() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved18() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved19() override { return com::E_NOTIMPL; }

private:
    // Runs a call that needs the file system present (and, for changes, the phone offline when the
    // options ask for it). A body that takes the call's fault rule as well moves a file through a stream.
    template <class Body>
    com::HRESULT run(std::string_view method, CallArguments arguments, std::u16string_view path,
                     bool changes, Body body);

    std::shared_ptr<PhoneCore> core_;
    FileSystemSlot slot_;
    std::string name_;
};

} // namespace emulator
