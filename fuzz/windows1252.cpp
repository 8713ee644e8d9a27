// Lang::Platform::Windows1252 and the two string conversions. The input is read three ways: as bytes to
// decode, as UTF-16 units (little-endian pairs) to encode, and as code points (three bytes each). Each
// result is checked against the code page as published and against the reference rule ("&#x...;" for
// what the code page lacks, read back with strtoul), and the conversions must round-trip wherever the
// text holds no "&#" of its own.
#include "support/ByteReader.h"
#include "support/Check.h"
#include "support/Show.h"
#include "support/Utf16Text.h"

#include "text/Windows1252.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lang::Platform::Windows1252;
using fuzz::show;

// Bytes 0x80 to 0x9F of the code page; the five it leaves undefined stand for themselves.
constexpr std::array<char16_t, 32> upperControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t codePointOf(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? upperControls[byte - 0x80] : byte;
}

std::optional<unsigned char> byteOf(char32_t c)
{
    for (unsigned byte = 0; byte < 256; ++byte)
        if (codePointOf(static_cast<unsigned char>(byte)) == c)
            return static_cast<unsigned char>(byte);
    return std::nullopt;
}

std::string reference(char32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "&#x%X;", static_cast<unsigned>(c));
    return text;
}

std::string encoded(char32_t c)
{
    const auto byte = byteOf(c);
    return byte ? std::string(1, static_cast<char>(*byte)) : reference(c);
}

// The character that decoding at `at` must give, and the bytes it takes.
struct Decoded {
    char32_t c;
    std::size_t bytes;
};

Decoded expectedAt(std::string_view bytes, std::size_t at)
{
    const std::string_view rest = bytes.substr(at);
    if (rest.size() >= 4 && rest[0] == '&' && rest[1] == '#') {
        const bool hexadecimal = rest[2] == 'x';
        const std::size_t digitsAt = hexadecimal ? 3 : 2;
        // strtoul reads a terminated string; a NUL in the input ends it as the end of the range would.
        const std::string number(rest.substr(digitsAt));
        char* stop = nullptr;
        const unsigned long value = std::strtoul(number.c_str(), &stop, hexadecimal ? 16 : 10);
        const std::size_t read = static_cast<std::size_t>(stop - number.c_str());
        if (read > 0 && value < 0x110000 && digitsAt + read < rest.size() && rest[digitsAt + read] == ';')
            return {static_cast<char32_t>(value), digitsAt + read + 1};
    }
    return {codePointOf(static_cast<unsigned char>(rest[0])), 1};
}

std::u16string utf16(const std::vector<char32_t>& points)
{
    std::u16string text;
    for (const char32_t c : points)
        fuzz::appendCodePoint(text, c);
    return text;
}

template <class Text>
bool holdsReferenceOpening(const Text& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '&' && text[i + 1] == '#')
            return true;
    return false;
}

void checkDecoding(std::string_view bytes)
{
    std::vector<char32_t> expected;
    for (std::size_t at = 0; at < bytes.size();) {
        const Decoded decoded = expectedAt(bytes, at);
        const char* pos = bytes.data() + at;
        const char32_t c = Windows1252::toChar(pos, bytes.data() + bytes.size());
        FUZZ_CHECK(c == decoded.c && pos == bytes.data() + at + decoded.bytes,
                   show(bytes) + " at " + std::to_string(at) + ": " + std::to_string(c) + " after " +
                       std::to_string(pos - bytes.data() - at) + " bytes");
        expected.push_back(c);
        at += decoded.bytes;
    }
    const std::string copy(bytes);
    const std::u16string text = Lang::Platform::fromWindows1252(copy);
    FUZZ_CHECK(text == utf16(expected), show(bytes) + " became " + show(text));
    // Every byte stands for a character that the code page holds, so bytes without a reference of their
    // own come back.
    if (!holdsReferenceOpening(copy))
        FUZZ_CHECK(Lang::Platform::toWindows1252(text) == copy, show(bytes) + " did not come back");
}

void checkEncoding(const std::u16string& text)
{
    std::string bytes;
    try {
        bytes = Lang::Platform::toWindows1252(text);
    } catch (const std::invalid_argument& error) {
        FUZZ_CHECK(!fuzz::isWellFormedUtf16(text), show(text) + ": " + show(std::string_view(error.what())));
        return;
    }
    FUZZ_CHECK(fuzz::isWellFormedUtf16(text), "malformed " + show(text) + " was encoded");
    std::string expected;
    for (const char32_t c : fuzz::codePoints(text))
        expected += encoded(c);
    FUZZ_CHECK(bytes == expected, show(text) + " became " + show(bytes) + ", not " + show(expected));
    if (!holdsReferenceOpening(text))
        FUZZ_CHECK(Lang::Platform::fromWindows1252(bytes) == text, show(text) + " did not come back from " + show(bytes));
}

std::string rangeError(std::size_t required, std::ptrdiff_t available)
{
    return "Invalid pointer range passed to Lang::Platform::Windows1252::toStorage: type=char, required=" +
           std::to_string(required) + ", available=" + std::to_string(available);
}

void checkShortRoom(char32_t c, std::size_t room, const std::string& expected)
{
    std::vector<char> bytes(room);
    try {
        (void)Windows1252::toStorage(c, bytes.data(), bytes.data() + room);
    } catch (const std::range_error& error) {
        FUZZ_CHECK(error.what() == expected, std::to_string(c) + ": " + show(std::string_view(error.what())));
        return;
    }
    FUZZ_FAIL("too little room is refused", std::to_string(c) + " in " + std::to_string(room) + " bytes");
}

void checkCodePoint(char32_t c)
{
    const std::string expected = encoded(c);
    // The whole reference must fit, and only the first byte is asked for before the character is looked up.
    checkShortRoom(c, 0, rangeError(1, 0));
    if (expected.size() > 1)
        checkShortRoom(c, expected.size() - 1, rangeError(expected.size(), static_cast<std::ptrdiff_t>(expected.size()) - 1));

    std::vector<char> room(expected.size());
    char* const stop = Windows1252::toStorage(c, room.data(), room.data() + room.size());
    FUZZ_CHECK(std::string_view(room.data(), static_cast<std::size_t>(stop - room.data())) == expected,
               std::to_string(c) + " became " + show(std::string_view(room.data(), stop - room.data())));

    // Back again: every character comes back but those beyond Unicode, whose reference is not one.
    const char* pos = room.data();
    const char32_t back = Windows1252::toChar(pos, stop);
    if (c < 0x110000)
        FUZZ_CHECK(back == c && pos == stop, std::to_string(c) + " came back as " + std::to_string(back));
    else
        FUZZ_CHECK(back == U'&' && pos == room.data() + 1, std::to_string(c) + " came back as " + std::to_string(back));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkDecoding(std::string_view(reinterpret_cast<const char*>(data), size));

    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    checkEncoding(units);

    fuzz::ByteReader points(data, size);
    while (!points.empty())
        checkCodePoint(points.number(3));
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        fuzz::ByteReader word(data + i, 4);
        checkCodePoint(word.number(4));
    }
    return 0;
}
