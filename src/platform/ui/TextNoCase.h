#pragma once

#include <cstdint>
#include <string_view>

namespace ui {

// How the tree orders its items' texts: by their code units after a simple case folding of the letters of
// the Latin-1, Greek and Cyrillic blocks, a shorter text before a longer one that begins with it. The
// window system would compare by the user's locale, which is not modelled here.
char16_t foldCase(char16_t unit) noexcept;
int compareNoCase(std::u16string_view a, std::u16string_view b) noexcept;

// The first four folded units of `text` in one number (missing units count as 0), so that most
// comparisons are one comparison of numbers: when two keys differ, they order their texts as
// compareNoCase does; when they are equal, only compareNoCase can tell.
std::uint64_t noCaseKey(std::u16string_view text) noexcept;

} // namespace ui
