#pragma once

#include "phone/IPhoneFileSystem.h"

namespace phone {

// The extended file system: links, POSIX-style status and transfer progress. Its slots follow
// those of IPhoneFileSystem.
struct IPhoneFileSystem2 : IPhoneFileSystem {
    static constexpr com::IID iid{0xA7CABDCA, 0xEA77, 0x44A8, {0x90, 0xD3, 0x2D, 0xC9, 0x28, 0x4E, 0x1F, 0x75}};
    using Base = IPhoneFileSystem;

    [[nodiscard]] virtual com::HRESULT CreateLink(com::BSTR existingPath, com::BSTR linkPath) = 0;
    [[nodiscard]] virtual com::HRESULT DeleteLink(com::BSTR path) = 0;
    [[nodiscard]] virtual com::HRESULT EnumLinks(com::BSTR directory, IPhoneNameEnum** names, com::LONG* count) = 0;
    // The times count seconds from 1 January 1970 UTC; (mode & 0xF000) == 0xE000 marks an item file.
    [[nodiscard]] virtual com::HRESULT GetExtendedFileInfo(com::BSTR path, com::ULONG* mode, com::ULONG* size,
                                                           com::ULONG* linkCount, com::ULONG* accessTime,
                                                           com::ULONG* modificationTime,
                                                           com::ULONG* statusChangeTime) = 0;
    [[nodiscard]] virtual com::HRESULT Reserved22() = 0;
    // 0 restarts the count of bytes moved.
    [[nodiscard]] virtual com::HRESULT SetProgress(com::LONG value) = 0;
    // Bytes moved so far by the transfer under way.
    [[nodiscard]] virtual com::HRESULT GetProgress(com::LONG* value) = 0;
    [[nodiscard]] virtual com::HRESULT IsExtendedFileSystem(com::LONG* extended) = 0;

protected:
    ~IPhoneFileSystem2() = default;
};

} // namespace phone
