#pragma once

#include "phone/IPhoneFileSystem.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"

#include <string_view>

namespace phone {

struct FileInfo {
    com::ULONG attributes = 0;
    com::ULONG phoneTime = 0;
    com::ULONG size = 0;
};

// Wrappers of IPhoneFileSystem: a failure or a null file system raises _com_error.
void makeDirectory(IPhoneFileSystem* fileSystem, std::u16string_view path);
void removeDirectory(IPhoneFileSystem* fileSystem, std::u16string_view path);
void deleteFile(IPhoneFileSystem* fileSystem, std::u16string_view path);
// `count`, when given, receives the number of names the phone says the listing holds (a hint: the names
// themselves tell).
com::ComPtr<IPhoneNameEnum> enumDirectories(
    IPhoneFileSystem* fileSystem, std::u16string_view directory, com::LONG* count = nullptr);
com::ComPtr<IPhoneNameEnum> enumFiles(IPhoneFileSystem* fileSystem, std::u16string_view directory);
// The same with the path already a phone string, for a walk that lists one directory in several calls.
com::ComPtr<IPhoneNameEnum> enumFilesAt(
    IPhoneFileSystem* fileSystem, const com::Bstr& directory, com::LONG* count = nullptr);
FileInfo getFileInfo(IPhoneFileSystem* fileSystem, std::u16string_view path);
// The same with the path already a phone string, such as a name as an enumerator returned it.
FileInfo getFileInfoAt(IPhoneFileSystem* fileSystem, const com::Bstr& path);
void setFileInfo(IPhoneFileSystem* fileSystem, std::u16string_view path, com::ULONG attributes, com::ULONG phoneTime);
void writeFile(IPhoneFileSystem* fileSystem, std::u16string_view path, bool overwriteAllowed, com::ULONG attributes,
               com::IStream* stream);
// The byte count the phone put into the stream.
com::LONG readFile(IPhoneFileSystem* fileSystem, std::u16string_view path, com::IStream* stream);
bool isDirectoryEmpty(IPhoneFileSystem* fileSystem, std::u16string_view path);
com::LONG probe(IPhoneFileSystem* fileSystem);
bool getAvailable(IPhoneFileSystem* fileSystem);

} // namespace phone
