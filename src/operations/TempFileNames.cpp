#include "operations/TempFileNames.h"

#include "operations/ConfinedName.h"
#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/shell/TempPath.h"

#include <vector>

namespace operations {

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
    return confinedName(phone::loadString(phone::IDS_TEMP_FILE_PREFIX) + std::u16string(phonePath));
}

std::u16string droppedCopyName(std::u16string_view phonePath, com::LONG optionMask)
{
    return confinedName(phone::nameOfPhonePath(phonePath, optionMask));
}

} // namespace operations
