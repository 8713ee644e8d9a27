/*
 * Stores names end to end and cuts them out again by their ends: "ab" and "c" give "abc" with ends
 * 2 and 3.
 */
#include "ListedNames.h"

namespace emulator {

void ListedNames::add(std::u16string_view name)
{
    text_.append(name);
    ends_.push_back(text_.size());
}

void ListedNames::add(std::u16string_view directory, std::u16string_view name)
{
    text_.append(directory);
    text_.push_back(u'/');
    text_.append(name);
    ends_.push_back(text_.size());
}

// The index must be below size(), and a later add() may invalidate the view.
std::u16string_view ListedNames::operator[](std::size_t index) const noexcept
{
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::u16string_view(text_).substr(begin, ends_[index] - begin);
}

} // namespace emulator
