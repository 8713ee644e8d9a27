/*
 * Builds the phone path of a dropped PC file by cutting off its last name, joining that to the
 * directory and normalising the result.
 */
#include "dragdrop/DroppedPhonePath.h"

#include "phone/OptionMask.h"
#include "phone/PhonePaths.h"

namespace dragdrop {

std::u16string droppedFileName(std::u16string_view pcPath, com::LONG optionMask)
{
    // A PC path: "\" separates there whatever the phone's names may hold.
    return phone::nameOfPhonePath(pcPath, optionMask | phone::options::kBackslashSeparates);
}

std::u16string phonePathIn(std::u16string_view directory, std::u16string_view name, com::LONG optionMask)
{
    return phone::normalisePhonePath(phone::joinPath(directory, name), optionMask);
}

std::u16string droppedPhonePath(std::u16string_view directory, std::u16string_view pcPath, com::LONG optionMask)
{
    // Only the name's cut adds kBackslashSeparates; the joined path is normalised under the
    // caller's own mask.
    return phonePathIn(directory, droppedFileName(pcPath, optionMask), optionMask);
}

} // namespace dragdrop
