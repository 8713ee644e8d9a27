// Lang::Platform::Utf16 and the character table. The input is read twice: as UTF-16 units
// (little-endian pairs of bytes), which must decode exactly as the rules of UTF-16 say and encode back to
// themselves, and as code points (three bytes each), which must encode and decode back to themselves.
#include "support/ByteReader.h"
#include "support/Check.h"
#include "support/Show.h"
#include "support/Utf16Text.h"

#include "text/CharacterProperties.h"
#include "text/Utf16.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lang::Platform::Utf16;
using fuzz::show;

// checkRangeError compares whole messages, so this text has to match the library's character for
// character. The available count is signed because a reversed range reports a negative one, such
// as -1.
std::string rangeError(std::string_view operation, std::size_t required, std::ptrdiff_t available)
{
    return "Invalid pointer range passed to Lang::Platform::Utf16::" + std::string(operation) +
           ": type=wchar_t, required=" + std::to_string(required) + ", available=" + std::to_string(available);
}

// Runs `call`, which must throw std::range_error with `expected`.
template <class Call>
void checkRangeError(Call call, const std::string& expected)
{
    // Only std::range_error is caught, so an exception of another type escapes and ends the run.
    // The failure after the block is reached when the call returns normally.
    try {
        call();
    } catch (const std::range_error& error) {
        FUZZ_CHECK(error.what() == expected, show(std::string_view(error.what())));
        return;
    }
    FUZZ_FAIL("a short or reversed range is refused", expected);
}

// What decoding at units[at] must give, by the rules of UTF-16: the units the character takes (0 when
// none starts there) and, when it takes none, the refusal.
struct Expected {
    std::size_t units;
    const char* refusal;
};

// Needs at < units.size(). For the units D83D DE00 it gives 2 at position 0, but at position 1 it
// gives 0 with the low-surrogate refusal, because a position is judged without looking at the unit
// before it.
Expected expectedAt(const std::u16string& units, std::size_t at)
{
    const char16_t unit = units[at];
    if (fuzz::isLowSurrogate(unit))
        return {0, "Unpaired UTF-16 low-surrogate"};
    if (!fuzz::isHighSurrogate(unit))
        return {1, nullptr};
    // Has to come before the look at the next unit: at the end, units[at + 1] is the string's
    // terminating zero, and the refusal would be the one for an unpaired high surrogate instead.
    if (at + 1 == units.size())
        return {0, "Incomplete UTF-16 surrogate pair"};
    if (!fuzz::isLowSurrogate(units[at + 1]))
        return {0, "Unpaired UTF-16 high-surrogate"};
    return {2, nullptr};
}

// Tests decoding at every position, including the middle of a pair, while `next` marks the
// positions that a reader stepping from the start would visit. For D83D DE00 0041 those are 0 and
// 2; position 1 is still tested but adds nothing to `encoded`.
void checkUnits(const std::u16string& units)
{
    const char16_t* const begin = units.data();
    const char16_t* const end = begin + units.size();

    // Every position, as storageUsed and toChar see it; the characters met stepping from the start are
    // encoded again.
    std::u16string encoded;
    std::size_t next = 0;
    for (std::size_t at = 0; at < units.size(); ++at) {
        const bool stepped = at == next;
        // A refused unit also advances by one, so stepping gets past malformed text and reaches
        // the end.
        if (stepped)
            next += expectedAt(units, at).units == 2 ? 2 : 1;
        const Expected expected = expectedAt(units, at);
        const std::size_t used = Utf16::storageUsed(begin + at, end);
        FUZZ_CHECK(used == expected.units, show(units) + " at " + std::to_string(at) + ": " + std::to_string(used));

        // toChar moves the pointer it is given, so each position starts with a fresh one. It is
        // declared outside the try block because the handler checks that a refusal left it in
        // place.
        const char16_t* pos = begin + at;
        try {
            const char32_t c = Utf16::toChar(pos, end);
            FUZZ_CHECK(!expected.refusal, show(units) + " at " + std::to_string(at) + " decoded, not " + expected.refusal);
            FUZZ_CHECK(pos == begin + at + expected.units, show(units) + " at " + std::to_string(at) + ": stepped wrongly");
            FUZZ_CHECK(expected.units == 2 ? c >= 0x10000 && c <= 0x10FFFF : c == units[at],
                       show(units) + " at " + std::to_string(at));
            if (expected.units == 2) {
                const std::vector<char32_t> reference = fuzz::codePoints(std::u16string_view(begin + at, 2));
                FUZZ_CHECK(reference.size() == 1 && reference[0] == c, show(units) + " at " + std::to_string(at));
            }
            // Encoding the character again, into exactly the room it needs, gives its units back.
            std::vector<char16_t> room(expected.units);
            // The buffer has exactly as many units as the character took, so an encoder asking for
            // more room than it needs would throw here.
            char16_t* const stop = Utf16::toStorage(c, room.data(), room.data() + room.size());
            FUZZ_CHECK(stop == room.data() + room.size() && std::u16string_view(room.data(), room.size()) ==
                                                                std::u16string_view(begin + at, expected.units),
                       show(units) + " at " + std::to_string(at) + " encoded back wrongly");
            if (stepped)
                encoded.append(room.data(), room.size());
        } catch (const std::invalid_argument& error) {
            FUZZ_CHECK(expected.refusal && std::string_view(error.what()) == expected.refusal,
                       show(units) + " at " + std::to_string(at) + ": " + show(std::string_view(error.what())));
            FUZZ_CHECK(pos == begin + at, "a refused character moved the position");
            // Refused units are copied unchanged, which lets the comparison after the loop hold
            // for malformed input too.
            if (stepped)
                encoded += units[at];
        }
    }
    FUZZ_CHECK(encoded == units, "decoding and encoding " + show(units) + " gave " + show(encoded));

    // getIndex stops at the end and at the first invalid unit.
    for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{2}, units.size() / 2, units.size(),
                                units.size() + 1, ~std::size_t{0}}) {
        if (units.empty())
            break;
        std::size_t expected = 0;
        // Here n counts characters while `expected` counts units: for D83D DE00 0041, n = 1 gives
        // 2 and n = 2 gives 3. Larger values of n, up to the greatest std::size_t, also give 3
        // because the end of the text stops the count.
        for (std::size_t i = 0; i < n && expected < units.size(); ++i) {
            const std::size_t used = expectedAt(units, expected).units;
            if (used == 0)
                break;
            expected += used;
        }
        const std::size_t index = Utf16::getIndex(begin, end, n);
        FUZZ_CHECK(index == expected, show(units) + " getIndex " + std::to_string(n) + ": " + std::to_string(index) +
                                          ", not " + std::to_string(expected));
    }

    // Empty and reversed ranges.
    checkRangeError([&] { (void)Utf16::getIndex(end, end, 0); }, rangeError("getIndex", 1, 0));
    checkRangeError([&] { (void)Utf16::storageUsed(end, end); }, rangeError("storageUsed", 1, 0));
    checkRangeError([&] { const char16_t* pos = end; (void)Utf16::toChar(pos, end); }, rangeError("toChar", 1, 0));
    // A reversed range is built from begin + 1, which is a valid pointer only when there is at
    // least one unit. The distance back to begin is the -1 in the expected messages.
    if (!units.empty()) {
        checkRangeError([&] { (void)Utf16::getIndex(begin + 1, begin, 0); }, rangeError("getIndex", 1, -1));
        checkRangeError([&] { const char16_t* pos = begin + 1; (void)Utf16::toChar(pos, begin); },
                        rangeError("toChar", 1, -1));
    }
}

// Takes any 32-bit value, not just code points: beyond the table the properties must be 0, and
// within it they must stay below 0x400, that is, in the low ten bits. The two predicates must
// agree with their bits in both cases.
void checkCharacterTable(char32_t c)
{
    const std::uint32_t properties = Lang::Platform::characterProperties(c);
    FUZZ_CHECK(c < Lang::Platform::characterTableSize || properties == 0, std::to_string(c));
    FUZZ_CHECK(properties < 0x400, std::to_string(c) + ": " + std::to_string(properties));
    FUZZ_CHECK(Lang::Platform::isWhiteSpace(c) == ((properties & Lang::Platform::WhiteSpace) != 0), std::to_string(c));
    FUZZ_CHECK(Lang::Platform::isAlphabetic(c) == ((properties & Lang::Platform::Alphabetic) != 0), std::to_string(c));
}

void checkCodePoint(std::uint32_t value)
{
    checkCharacterTable(value);
    // Keeping 21 bits brings more inputs into the range of real characters: 0xE00041 becomes 0x41.
    // Values up to 0x1FFFFF remain possible, so the range test below is still needed.
    const char32_t c = value & 0x1FFFFF;
    checkCharacterTable(c);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return; // not a character: UTF-16 has no form for it
    const std::size_t needed = c > 0xFFFF ? 2 : 1;
    std::vector<char16_t> room(needed);
    // One unit less than needed must be refused: a character up to U+FFFF gets no room at all
    // (required 1, available 0), and one above it gets half a pair (required 2, available 1).
    checkRangeError([&] { (void)Utf16::toStorage(c, room.data(), room.data() + needed - 1); },
                    rangeError("toStorage", needed, static_cast<std::ptrdiff_t>(needed) - 1));
    char16_t* const stop = Utf16::toStorage(c, room.data(), room.data() + needed);
    FUZZ_CHECK(stop == room.data() + needed, std::to_string(c));
    const char16_t* pos = room.data();
    FUZZ_CHECK(Utf16::toChar(pos, stop) == c && pos == stop, std::to_string(c) + " did not come back");
    FUZZ_CHECK(Utf16::storageUsed(room.data(), stop) == needed && Utf16::getIndex(room.data(), stop, 1) == needed,
               std::to_string(c));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::u16string units;
    // An odd last byte is dropped. The bytes 41 00 make the unit 0x0041.
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    checkUnits(units);

    fuzz::ByteReader points(data, size);
    while (!points.empty())
        checkCodePoint(points.number(3));
    // Four-byte words take the table lookup to values that three bytes cannot express; fewer than
    // four bytes left at the end are skipped.
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        fuzz::ByteReader word(data + i, 4);
        checkCharacterTable(word.number(4));
    }
    return 0;
}
