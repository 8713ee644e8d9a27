/*
 * Orders two texts by the first folded unit in which they differ, and by length when one text
 * begins with the other.
 */
#include "platform/ui/TextNoCase.h"

#include <algorithm>

namespace ui {

int compareNoCase(std::u16string_view a, std::u16string_view b) noexcept
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const char16_t x = foldCase(a[i]);
        const char16_t y = foldCase(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace ui
