#pragma once

#include "phone/IPhoneFileSystem2.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"

#include <string_view>

namespace phone {

// The six values of GetExtendedFileInfo, in the interface's order.
struct ExtendedFileInfo {
    com::ULONG mode = 0;
    com::ULONG size = 0;
    com::ULONG linkCount = 0;
    com::ULONG accessTime = 0;
    com::ULONG modificationTime = 0;
    com::ULONG statusChangeTime = 0;
};

// Wrappers of IPhoneFileSystem2: a failure or a null file system raises _com_error.
void createLink(IPhoneFileSystem2* fileSystem, std::u16string_view existingPath, std::u16string_view linkPath);
void deleteLink(IPhoneFileSystem2* fileSystem, std::u16string_view path);
com::ComPtr<IPhoneNameEnum> enumLinks(IPhoneFileSystem2* fileSystem, std::u16string_view directory);
// `count` as for enumDirectories.
com::ComPtr<IPhoneNameEnum> enumLinksAt(
    IPhoneFileSystem2* fileSystem, const com::Bstr& directory, com::LONG* count = nullptr);
ExtendedFileInfo getExtendedFileInfo(IPhoneFileSystem2* fileSystem, std::u16string_view path);
// The same with the path already a phone string, such as a name as an enumerator returned it.
ExtendedFileInfo getExtendedFileInfoAt(IPhoneFileSystem2* fileSystem, const com::Bstr& path);
void setProgress(IPhoneFileSystem2* fileSystem, com::LONG value);
com::LONG getProgress(IPhoneFileSystem2* fileSystem);
bool isExtendedFileSystem(IPhoneFileSystem2* fileSystem);
// The same question for code that must not stop on it: false without the interface or when it cannot
// answer.
bool reportsExtended(IPhoneFileSystem2* fileSystem) noexcept;

} // namespace phone
