#include "platform/ui/TextNoCase.h"

#include <algorithm>

namespace ui {

char16_t foldCase(char16_t c) noexcept
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) ||
        (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) || (c >= 0x0410 && c <= 0x042F))
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0x0400 && c <= 0x040F)
        return static_cast<char16_t>(c + 0x50);
    return c;
}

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

std::uint64_t noCaseKey(std::u16string_view text) noexcept
{
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 4; ++i)
        key = (key << 16) | (i < text.size() ? foldCase(text[i]) : 0u);
    return key;
}

} // namespace ui
