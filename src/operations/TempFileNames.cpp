#include "operations/TempFileNames.h"

#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/shell/TempPath.h"

#include <vector>

namespace operations {
namespace {

// The name comes from the phone, which may hold anything. Whatever it holds, the copy must be a file
// directly in the temporary directory: no separator, no drive or stream colon, no control character,
// and not "." or "..".
std::u16string confined(std::u16string name)
{
    for (char16_t& unit : name) {
        if (unit == u'/' || unit == u'\\' || unit == u':' || unit < 0x20 || unit == 0x7F)
            unit = u'_';
    }
    if (name.find_first_not_of(u'.') == std::u16string::npos) {
        for (char16_t& unit : name)
            unit = u'_';
        if (name.empty())
            name = u"_";
    }
    return name;
}

} // namespace

std::u16string temporaryDirectory()
{
    const com::DWORD needed = shell::GetTempPathW(0, nullptr);
    std::vector<char16_t> buffer(needed + 1, u'\0');
    const com::DWORD length = shell::GetTempPathW(static_cast<com::DWORD>(buffer.size()), buffer.data());
    if (length == 0 || length >= buffer.size())
        return u"\\";
    return std::u16string(buffer.data(), length);
}

std::u16string openedCopyName(std::u16string_view phonePath)
{
    return confined(phone::loadString(phone::IDS_TEMP_FILE_PREFIX) + std::u16string(phonePath));
}

std::u16string droppedCopyName(std::u16string_view phonePath, com::LONG optionMask)
{
    return confined(phone::nameOfPhonePath(phonePath, optionMask));
}

} // namespace operations
