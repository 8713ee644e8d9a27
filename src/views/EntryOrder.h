#pragma once

#include "views/DirItem.h"

#include <string_view>

namespace views {

// Compares two texts unit by unit with the letters of Latin-1 taken as lower case: negative, 0 or
// positive as `a` sorts before, with or after `b`.
int compareCaseInsensitive(std::u16string_view a, std::u16string_view b);

// The ascending order of the list's rows when sorted by `column`: negative, 0 or positive as `a` goes
// before, with or after `b`. Numbers compare as signed 32-bit values, so an unknown one (all bits set)
// goes first. By name, entries of different types go in the order of their types (file, directory, link,
// item file); by modification and by status change alike, the order is that of time A.
int compareEntries(const CDirItem& a, const CDirItem& b, int column);

} // namespace views
