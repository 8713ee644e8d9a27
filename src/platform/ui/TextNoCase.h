#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ui {

// How the tree orders its items' texts: by their code units after a simple case folding of the letters of
// the Latin-1, Greek and Cyrillic blocks, a shorter text before a longer one that begins with it. The
// window system would compare by the user's locale, which is not modelled here.
// Inline: the tree's sorted insertions fold every unit they compare.
constexpr char16_t foldCase(char16_t c) noexcept
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) ||
        (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) || (c >= 0x0410 && c <= 0x042F))
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0x0400 && c <= 0x040F)
        return static_cast<char16_t>(c + 0x50);
    return c;
}
int compareNoCase(std::u16string_view a, std::u16string_view b) noexcept;

// Four folded units of `text` from unit `from` on in one number (missing units count as 0), so that most
// comparisons are one comparison of numbers: when the keys of two texts from unit 0 differ, they order
// the texts as compareNoCase does; when they are equal, the keys from unit 4 (and so on) decide the same
// way; when all are equal, only compareNoCase can tell.
constexpr std::uint64_t noCaseKey(std::u16string_view text, std::size_t from = 0) noexcept
{
    std::uint64_t key = 0;
    for (std::size_t i = from; i < from + 4; ++i)
        key = (key << 16) | (i < text.size() ? foldCase(text[i]) : 0u);
    return key;
}

} // namespace ui
