#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/IUnknown.h"

namespace phone {

// Whole-file services of one file system: streams, link targets, tree deletion and item files.
struct IPhoneFileUtility : com::IUnknown {
    static constexpr com::IID iid{0x723F4279, 0x4C23, 0x40F7, {0xA5, 0x49, 0x10, 0x73, 0xA2, 0x6B, 0x6E, 0x76}};

    [[nodiscard]] virtual com::HRESULT Reserved3() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved4() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved5() = 0;
    // A readable IStream of the file.
    [[nodiscard]] virtual com::HRESULT OpenFileStream(com::BSTR path, com::IUnknown** stream, com::LONG reserved) = 0;
    [[nodiscard]] virtual com::HRESULT Reserved7() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved8() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved9() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved10() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved11() = 0;
    [[nodiscard]] virtual com::HRESULT GetLinkTarget(com::BSTR linkPath, com::BSTR* target) = 0;
    [[nodiscard]] virtual com::HRESULT Reserved13() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved14() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved15() = 0;
    [[nodiscard]] virtual com::HRESULT DeleteTree(com::BSTR path) = 0;
    [[nodiscard]] virtual com::HRESULT Reserved17() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved18() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved19() = 0;
    [[nodiscard]] virtual com::HRESULT PutItemFile(com::BSTR path, com::LONG count, const com::BYTE* bytes) = 0;
    // `count` holds the buffer's capacity on the way in and the bytes delivered on the way out.
    [[nodiscard]] virtual com::HRESULT GetItemFile(com::BSTR path, com::LONG* count, com::BYTE* buffer) = 0;

protected:
    ~IPhoneFileUtility() = default;
};

} // namespace phone
