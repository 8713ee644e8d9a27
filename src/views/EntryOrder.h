#pragma once

#include "views/DirItem.h"

#include <cstdint>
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

// compareEntries for one column known when compiling, so that a sort's comparison needs no dispatch.
template <int column>
int compareEntriesBy(const CDirItem& a, const CDirItem& b);

// Whether a column's order is that of one number, so that entryKeyBy gives it.
template <int column>
inline constexpr bool kOrderedByNumber = column >= 1 && column <= 8 && column != 4;

// The number a column orders entries by (for kOrderedByNumber columns), as an unsigned key:
// compareEntriesBy<column> orders two entries as their keys do, ties included.
template <int column>
std::uint32_t entryKeyBy(const CDirItem& entry);

// The first part of the order by name, in 63 bits: the type's rank, then the first three letters and
// most of the fourth, without case. An entry with a smaller key goes first by name; entries with equal
// keys need compareEntriesBy<0> to tell them apart.
std::uint64_t entryNamePrefixKey(const CDirItem& entry);

namespace entryOrder {

inline int compareSigned(std::uint32_t a, std::uint32_t b)
{
    const auto x = static_cast<std::int32_t>(a);
    const auto y = static_cast<std::int32_t>(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

// The lower case of phone::toLowerCase, for one unit: a sort compares without building texts.
inline char16_t lowered(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char16_t>(c + 0x20);
    return c;
}

// Flipping the sign bit puts signed 32-bit values in the order of their unsigned keys.
inline std::uint32_t signedKey(std::uint32_t value) { return value ^ 0x80000000u; }

// Column 4: the attribute texts, compared without case.
int compareAttributes(const CDirItem& a, const CDirItem& b);

} // namespace entryOrder

template <int column>
inline int compareEntriesBy(const CDirItem& a, const CDirItem& b)
{
    using entryOrder::compareSigned;
    if constexpr (column == 0)
        return a.type != b.type ? compareSigned(a.type, b.type) : compareCaseInsensitive(a.name, b.name);
    else if constexpr (column == 1)
        return compareSigned(a.size, b.size);
    else if constexpr (column == 2)
        return compareSigned(a.type, b.type);
    else if constexpr (column == 3 || column == 8)
        return compareSigned(a.timeA, b.timeA);
    else if constexpr (column == 4)
        return entryOrder::compareAttributes(a, b);
    else if constexpr (column == 5)
        return compareSigned(a.mode, b.mode);
    else if constexpr (column == 6)
        return compareSigned(a.links, b.links);
    else if constexpr (column == 7)
        return compareSigned(a.timeB, b.timeB);
    else
        return 0;
}

template <int column>
inline std::uint32_t entryKeyBy(const CDirItem& entry)
{
    static_assert(kOrderedByNumber<column>, "the column does not order by one number");
    using entryOrder::signedKey;
    if constexpr (column == 1)
        return signedKey(entry.size);
    else if constexpr (column == 2)
        return signedKey(entry.type);
    else if constexpr (column == 3 || column == 8)
        return signedKey(entry.timeA);
    else if constexpr (column == 5)
        return signedKey(entry.mode);
    else if constexpr (column == 6)
        return signedKey(entry.links);
    else
        return signedKey(entry.timeB);
}

inline std::uint64_t entryNamePrefixKey(const CDirItem& entry)
{
    // Three bits in the order of the types: the known types each a rank of their own, the types between
    // and beyond them sharing one. Entries of a shared rank may differ in type, which goes before the
    // name: their key is the rank alone, and they are compared in full.
    static_assert(kFile == 0 && kDirectory == 1 && kLink == 2 && kItemFile == 15, "the ranks follow the types");
    const auto type = static_cast<std::int32_t>(entry.type);
    const auto known = [&](std::uint32_t value) { return type == static_cast<std::int32_t>(value); };
    if (type < 0)
        return 0;
    if (type > static_cast<std::int32_t>(kItemFile))
        return std::uint64_t{6} << 60;
    if (!known(kFile) && !known(kDirectory) && !known(kLink) && !known(kItemFile))
        return std::uint64_t{4} << 60;
    const std::uint64_t rank = known(kItemFile) ? 5 : static_cast<std::uint64_t>(type) + 1;
    // A missing letter counts as 0, below every letter: a name goes before the longer names it begins.
    const auto letter = [&](std::size_t i) -> std::uint64_t {
        return i < entry.name.size() ? entryOrder::lowered(entry.name[i]) : 0;
    };
    // Dropping the fourth letter's lowest bits keeps the order and leaves the 64th bit free.
    return rank << 60 | letter(0) << 44 | letter(1) << 28 | letter(2) << 12 | letter(3) >> 4;
}

} // namespace views
