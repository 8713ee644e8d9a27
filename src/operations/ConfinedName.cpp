/*
 * Replaces characters in a name that would give it a meaning beyond a plain file name.
 */
#include "operations/ConfinedName.h"

namespace operations {

std::u16string confinedName(std::u16string name)
{
    for (char16_t& unit : name) {
        if (unit == u'/' || unit == u'\\' || unit == u':' || unit < 0x20 || unit == 0x7F)
            unit = u'_';
    }
    // An empty name also gives npos here; ".." becomes "__" and an empty name "_".
    if (name.find_first_not_of(u'.') == std::u16string::npos) {
        for (char16_t& unit : name)
            unit = u'_';
        if (name.empty())
            name.push_back(u'_');
    }
    return name;
}

} // namespace operations
