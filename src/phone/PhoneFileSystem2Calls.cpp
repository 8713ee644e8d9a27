/*
 * Calls the link, extended-information and progress methods of IPhoneFileSystem2 for code that
 * works with C++ strings, values and exceptions. A call passes through required, which stands
 * against a null interface, and then checked, which turns a failing HRESULT into _com_error, so a
 * result is returned only after the call succeeded. The functions taking a path as a string view
 * build a phone string from it; the two listing and information functions with such a path hand it
 * to their At forms, which do the work.
 */
#include "phone/PhoneFileSystem2Calls.h"

#include "phone/PhoneCall.h"

namespace phone {

void createLink(IPhoneFileSystem2* fileSystem, std::u16string_view existingPath, std::u16string_view linkPath)
{
    checked(required(fileSystem).CreateLink(com::Bstr(existingPath).get(), com::Bstr(linkPath).get()));
}

void deleteLink(IPhoneFileSystem2* fileSystem, std::u16string_view path)
{
    checked(required(fileSystem).DeleteLink(com::Bstr(path).get()));
}

com::ComPtr<IPhoneNameEnum> enumLinks(IPhoneFileSystem2* fileSystem, std::u16string_view directory)
{
    return enumLinksAt(fileSystem, com::Bstr(directory));
}

// On a failure checked raises before `count` is written, so the caller's variable then keeps its
// old value.
com::ComPtr<IPhoneNameEnum> enumLinksAt(IPhoneFileSystem2* fileSystem, const com::Bstr& directory, com::LONG* count)
{
    com::ComPtr<IPhoneNameEnum> names;
    com::LONG listed = 0;
    checked(required(fileSystem).EnumLinks(directory.get(), names.put(), &listed));
    if (count)
        *count = listed;
    return names;
}

ExtendedFileInfo getExtendedFileInfo(IPhoneFileSystem2* fileSystem, std::u16string_view path)
{
    return getExtendedFileInfoAt(fileSystem, com::Bstr(path));
}

ExtendedFileInfo getExtendedFileInfoAt(IPhoneFileSystem2* fileSystem, const com::Bstr& path)
{
    ExtendedFileInfo info;
    // All six outputs are ULONGs, so the compiler would accept two swapped pointers; keep them in
    // the interface's order.
    checked(required(fileSystem).GetExtendedFileInfo(path.get(), &info.mode, &info.size, &info.linkCount, &info.accessTime,
                                                     &info.modificationTime, &info.statusChangeTime));
    return info;
}

void setProgress(IPhoneFileSystem2* fileSystem, com::LONG value)
{
    checked(required(fileSystem).SetProgress(value));
}

com::LONG getProgress(IPhoneFileSystem2* fileSystem)
{
    com::LONG value = 0;
    checked(required(fileSystem).GetProgress(&value));
    return value;
}

bool isExtendedFileSystem(IPhoneFileSystem2* fileSystem)
{
    com::LONG extended = 0;
    checked(required(fileSystem).IsExtendedFileSystem(&extended));
    return extended != 0;
}

bool reportsExtended(IPhoneFileSystem2* fileSystem) noexcept
{
    // Answers the null case without the cost of raising and catching an exception.
    if (!fileSystem)
        return false;
    // The function is noexcept, so an exception that got past this block, be it _com_error or
    // another, would end the program through std::terminate.
    try {
        return isExtendedFileSystem(fileSystem);
    } catch (...) {
        return false;
    }
}

} // namespace phone
