/*
 * Turns three radio button indexes into one attribute set, replacing an index outside its group
 * with that group's default.
 */
#include "operations/AttributeChoices.h"

namespace operations {

phone::PhoneFileAttributes attributesFromChoices(int maskChoice, int bufferingChoice, int cleanUpChoice)
{
    static constexpr std::uint16_t masks[] = {
        phone::kUnrestricted, phone::kPermanent, phone::kReadOnly, phone::kSystemPermanent, phone::kRemoteLink};
    phone::PhoneFileAttributes attributes;
    attributes.mask = maskChoice >= 0 && maskChoice < 5 ? masks[maskChoice] : phone::kUnrestricted;
    // Only index 0 gives 0, so -1 (none checked) counts as Allow.
    attributes.buffering = bufferingChoice == 0 ? 0 : 1;
    attributes.cleanUp = cleanUpChoice >= 1 && cleanUpChoice <= 3 ? static_cast<std::uint8_t>(cleanUpChoice) : 0;
    return attributes;
}

} // namespace operations
