/*
 * Wraps the basic file system interface of the phone: directories, files, listings, file
 * information and transfers through a stream. A path given as a string view becomes a temporary
 * phone string, the method runs on the interface that required lets through, and checked raises on
 * a failing HRESULT. Outputs are gathered in locals first, so a caller receives them only from a
 * successful call. Listing files and reading file information have At forms that take a ready
 * phone string, and the plain forms delegate to them.
 */
#include "phone/PhoneFileSystemCalls.h"

#include "phone/PhoneCall.h"

namespace phone {

void makeDirectory(IPhoneFileSystem* fileSystem, std::u16string_view path)
{
    // The temporary Bstr lives until the end of the full expression, so its pointer stays valid
    // throughout the call. Storing the result of get() in a variable first would leave it
    // dangling.
    checked(required(fileSystem).MakeDirectory(com::Bstr(path).get()));
}

void removeDirectory(IPhoneFileSystem* fileSystem, std::u16string_view path)
{
    checked(required(fileSystem).RemoveDirectory(com::Bstr(path).get()));
}

void deleteFile(IPhoneFileSystem* fileSystem, std::u16string_view path)
{
    checked(required(fileSystem).DeleteFile(com::Bstr(path).get()));
}

com::ComPtr<IPhoneNameEnum> enumDirectories(IPhoneFileSystem* fileSystem, std::u16string_view directory, com::LONG* count)
{
    com::ComPtr<IPhoneNameEnum> names;
    com::LONG listed = 0;
    // `names` takes ownership of the enumerator through put(), so it is released even if checked
    // raises afterwards.
    checked(required(fileSystem).EnumDirectories(com::Bstr(directory).get(), names.put(), &listed));
    if (count)
        *count = listed;
    return names;
}

com::ComPtr<IPhoneNameEnum> enumFiles(IPhoneFileSystem* fileSystem, std::u16string_view directory)
{
    return enumFilesAt(fileSystem, com::Bstr(directory));
}

com::ComPtr<IPhoneNameEnum> enumFilesAt(IPhoneFileSystem* fileSystem, const com::Bstr& directory, com::LONG* count)
{
    com::ComPtr<IPhoneNameEnum> names;
    com::LONG listed = 0;
    checked(required(fileSystem).EnumFiles(directory.get(), names.put(), &listed));
    // The count is optional; a caller that passes null still gets the enumerator, and the number
    // is dropped.
    if (count)
        *count = listed;
    return names;
}

FileInfo getFileInfo(IPhoneFileSystem* fileSystem, std::u16string_view path)
{
    return getFileInfoAt(fileSystem, com::Bstr(path));
}

FileInfo getFileInfoAt(IPhoneFileSystem* fileSystem, const com::Bstr& path)
{
    FileInfo info;
    // The three outputs share one type, so a wrong order of attributes, time and size would
    // compile unnoticed.
    checked(required(fileSystem).GetFileInfo(path.get(), &info.attributes, &info.phoneTime, &info.size));
    return info;
}

void setFileInfo(IPhoneFileSystem* fileSystem, std::u16string_view path, com::ULONG attributes, com::ULONG phoneTime)
{
    // Attributes and time are both plain ULONGs and always go out together; a caller that wants to
    // change one must pass the present value of the other as well.
    checked(required(fileSystem).SetFileInfo(com::Bstr(path).get(), attributes, phoneTime));
}

void writeFile(IPhoneFileSystem* fileSystem, std::u16string_view path, bool overwriteAllowed, com::ULONG attributes,
               com::IStream* stream)
{
    // The interface takes a number for the flag, so the bool is spelled out as 1 or 0.
    checked(required(fileSystem).WriteFile(com::Bstr(path).get(), overwriteAllowed ? 1 : 0, attributes, stream));
}

com::LONG readFile(IPhoneFileSystem* fileSystem, std::u16string_view path, com::IStream* stream)
{
    com::LONG count = 0;
    checked(required(fileSystem).ReadFile(com::Bstr(path).get(), &count, stream));
    return count;
}

bool isDirectoryEmpty(IPhoneFileSystem* fileSystem, std::u16string_view path)
{
    com::LONG empty = 0;
    checked(required(fileSystem).IsDirectoryEmpty(com::Bstr(path).get(), &empty));
    // Any nonzero answer counts as true, not just 1.
    return empty != 0;
}

com::LONG probe(IPhoneFileSystem* fileSystem)
{
    com::LONG result = 0;
    checked(required(fileSystem).Probe(&result));
    return result;
}

bool getAvailable(IPhoneFileSystem* fileSystem)
{
    com::LONG available = 0;
    checked(required(fileSystem).GetAvailable(&available));
    return available != 0;
}

} // namespace phone
