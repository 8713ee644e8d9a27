#pragma once

#include "phone/IPhoneNameEnum.h"
#include "platform/com/Bstr.h"
#include "platform/com/IUnknown.h"
#include "platform/com/Stream.h"

namespace phone {

// One file system of the phone. An attribute word packs the attribute mask (bits 0-15), the buffering
// option (16-23) and the clean-up option (24-31); a phone time counts seconds from 6 January 1980.
struct IPhoneFileSystem : com::IUnknown {
    static constexpr com::IID iid{0xC7D4AC76, 0x6775, 0x4BD8, {0x99, 0x7A, 0xEE, 0xC3, 0x32, 0x0A, 0x80, 0xCA}};

    [[nodiscard]] virtual com::HRESULT MakeDirectory(com::BSTR path) = 0;
    [[nodiscard]] virtual com::HRESULT RemoveDirectory(com::BSTR path) = 0;
    [[nodiscard]] virtual com::HRESULT DeleteFile(com::BSTR path) = 0;
    [[nodiscard]] virtual com::HRESULT Reserved6() = 0;
    [[nodiscard]] virtual com::HRESULT EnumDirectories(com::BSTR directory, IPhoneNameEnum** names, com::LONG* count) = 0;
    [[nodiscard]] virtual com::HRESULT EnumFiles(com::BSTR directory, IPhoneNameEnum** names, com::LONG* count) = 0;
    [[nodiscard]] virtual com::HRESULT GetFileInfo(com::BSTR path, com::ULONG* attributes, com::ULONG* phoneTime,
                                                   com::ULONG* size) = 0;
    [[nodiscard]] virtual com::HRESULT SetFileInfo(com::BSTR path, com::ULONG attributes, com::ULONG phoneTime) = 0;
    [[nodiscard]] virtual com::HRESULT Reserved11() = 0;
    // Reads the whole stream from its start, whatever its position.
    [[nodiscard]] virtual com::HRESULT WriteFile(com::BSTR path, com::LONG overwriteAllowed, com::ULONG attributes,
                                                 com::IStream* stream) = 0;
    // Writes the file into the stream and leaves its position at 0.
    [[nodiscard]] virtual com::HRESULT ReadFile(com::BSTR path, com::LONG* count, com::IStream* stream) = 0;
    // Nonzero when empty.
    [[nodiscard]] virtual com::HRESULT IsDirectoryEmpty(com::BSTR path, com::LONG* empty) = 0;
    // Fails with 0x80044FC8 when the phone does not support this file system.
    [[nodiscard]] virtual com::HRESULT Probe(com::LONG* result) = 0;
    // Nonzero when the file system is usable.
    [[nodiscard]] virtual com::HRESULT GetAvailable(com::LONG* available) = 0;
    [[nodiscard]] virtual com::HRESULT Reserved17() = 0;

protected:
    ~IPhoneFileSystem() = default;
};

} // namespace phone
