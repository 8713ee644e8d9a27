#include "dragdrop/DroppedPhonePath.h"

#include "phone/PhonePaths.h"

namespace dragdrop {

std::u16string droppedPhonePath(std::u16string_view directory, std::u16string_view pcPath, com::LONG optionMask)
{
    std::u16string path(directory);
    path += u'/';
    path += phone::nameOfPhonePath(pcPath, optionMask);
    return phone::normalisePhonePath(path, optionMask);
}

} // namespace dragdrop
