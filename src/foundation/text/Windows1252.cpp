#include "text/Windows1252.h"

#include "text/RangeCheck.h"
#include "text/UnitLanes.h"
#include "text/Utf16.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace Lang::Platform {

namespace {

constexpr std::string_view unitType = "char";

// Bytes 0x80..0x9F of the code page; every other byte is its own code point, and so are the five bytes
// the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
constexpr std::array<char16_t, 32> upperControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

constexpr std::array<char16_t, 256> makeTable()
{
    std::array<char16_t, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        table[byte] = static_cast<char16_t>(byte);
    }
    for (std::size_t i = 0; i < upperControlBlock.size(); ++i) {
        table[0x80 + i] = upperControlBlock[i];
    }
    return table;
}

constexpr std::array<char16_t, 256> table = makeTable();

// The code points that the table maps to from a byte of another value, sorted, with their bytes: the
// reverse lookup gives the same byte as a scan of the whole table, since no other entry can match them.
struct Reverse {
    char16_t codePoint;
    unsigned char byte;
};

constexpr std::size_t remappedCount()
{
    std::size_t count = 0;
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        count += table[byte] != byte;
    }
    return count;
}

constexpr std::array<Reverse, remappedCount()> makeReverse()
{
    std::array<Reverse, remappedCount()> reverse{};
    std::size_t next = 0;
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        if (table[byte] != byte) {
            reverse[next++] = {table[byte], static_cast<unsigned char>(byte)};
        }
    }
    std::sort(reverse.begin(), reverse.end(),
              [](const Reverse& a, const Reverse& b) { return a.codePoint < b.codePoint; });
    return reverse;
}

constexpr std::array<Reverse, remappedCount()> reverseTable = makeReverse();
static_assert(reverseTable.size() == 27);

// Whether byte c stands for the code point c: all of Latin-1 but the code page's letters in 0x80..0x9F.
constexpr std::array<bool, 256> makeOwnBytes()
{
    std::array<bool, 256> own{};
    for (std::size_t byte = 0; byte < own.size(); ++byte)
        own[byte] = table[byte] == byte;
    return own;
}

constexpr std::array<bool, 256> ownBytes = makeOwnBytes();

std::optional<unsigned char> byteFor(char32_t c)
{
    if (c < 256 && ownBytes[c]) {
        return static_cast<unsigned char>(c);
    }
    const auto found = std::lower_bound(reverseTable.begin(), reverseTable.end(), c,
                                        [](const Reverse& entry, char32_t key) { return entry.codePoint < key; });
    if (found != reverseTable.end() && found->codePoint == c) {
        return found->byte;
    }
    return std::nullopt;
}

// The digits of a reference: upper-case hexadecimal without leading zeros, written backwards.
struct ReferenceDigits {
    char digits[8];
    std::size_t count = 0;

    explicit ReferenceDigits(char32_t c)
    {
        for (char32_t rest = c; count == 0 || rest != 0; rest >>= 4) {
            digits[count++] = "0123456789ABCDEF"[rest & 0xF];
        }
    }

    // "&#x", the digits and ";": 5 bytes below 0x10 up to 11 below 0x10000000, and 12 for the largest
    // values, which take eight digits.
    std::size_t referenceLength() const { return 4 + count; }

    char* writeReference(char* out) const
    {
        out = std::copy_n("&#x", 3, out);
        out = std::reverse_copy(digits, digits + count, out);
        *out++ = ';';
        return out;
    }
};

struct Reference {
    char32_t codePoint;
    const char* next;
};

// Bytes that strtoul may consume: white space (by the same locale test), a sign, the "0x" prefix and
// digits.
bool strtoulMayRead(char byte)
{
    const auto unit = static_cast<unsigned char>(byte);
    return std::isspace(unit) || std::isxdigit(unit) || byte == '+' || byte == '-' || byte == 'x' ||
           byte == 'X';
}

// Reads the number of a reference as strtoul does, then wants a ';'. strtoul needs a terminated string
// and the range need not be one, so it reads a terminated copy of the bytes it might consume. The copy
// stops at the next '&', so converting a whole string copies each byte at most once.
std::optional<Reference> readReference(const char* number, const char* end, int base)
{
    const std::string copy(number, std::find_if_not(number, end, strtoulMayRead));
    char* parsedEnd = nullptr;
    const unsigned long value = std::strtoul(copy.c_str(), &parsedEnd, base);
    if (parsedEnd == copy.c_str() || value >= 0x110000) {
        return std::nullopt;
    }
    const char* const semicolon = number + (parsedEnd - copy.c_str());
    if (semicolon == end || *semicolon != ';') {
        return std::nullopt;
    }
    return Reference{static_cast<char32_t>(value), semicolon + 1};
}

// Windows1252::toChar after its range check.
char32_t decode(const char*& pos, const char* end)
{
    if (end - pos >= 4 && pos[0] == '&' && pos[1] == '#') {
        const bool hexadecimal = pos[2] == 'x';
        if (const auto reference = readReference(pos + (hexadecimal ? 3 : 2), end, hexadecimal ? 16 : 10)) {
            pos = reference->next;
            return reference->codePoint;
        }
    }
    return table[static_cast<unsigned char>(*pos++)];
}

} // namespace

char32_t Windows1252::codePoint(unsigned char byte)
{
    return table[byte];
}

char* Windows1252::toStorage(char32_t c, char* begin, char* end)
{
    checkRange(begin, end, 1, "Lang::Platform::Windows1252::toStorage", unitType);
    if (const auto byte = byteFor(c)) {
        *begin = static_cast<char>(*byte);
        return begin + 1;
    }
    const ReferenceDigits reference(c);
    checkRange(begin, end, reference.referenceLength(), "Lang::Platform::Windows1252::toStorage", unitType);
    return reference.writeReference(begin);
}

char32_t Windows1252::toChar(const char*& pos, const char* end)
{
    checkRange(pos, end, 1, "Lang::Platform::Windows1252::toChar", unitType);
    return decode(pos, end);
}

// Texts are converted in chunks of 16 units: a chunk of characters that are their own bytes (ASCII and
// Latin-1 but 0x80..0x9F) is tested as a whole and copied; any other chunk goes one character at a time.
constexpr std::size_t chunk = 2 * UnitLanes::count;

// The string starts with one byte per unit, which holds every character the code page has; it grows only
// when a reference needs more, keeping one byte for each unit still to come.
std::string toWindows1252(const std::u16string& text)
{
    std::string bytes(text.size(), '\0');
    char* out = bytes.data();
    const char16_t* pos = text.data();
    const char16_t* const end = pos + text.size();
    const auto encodeUpTo = [&](const char16_t* stop) {
        while (pos < stop) {
            const char32_t c = Utf16::toChar(pos, end);
            if (const auto byte = byteFor(c)) {
                *out++ = static_cast<char>(*byte);
                continue;
            }
            const ReferenceDigits reference(c);
            const auto written = static_cast<std::size_t>(out - bytes.data());
            const std::size_t needed = written + reference.referenceLength() + static_cast<std::size_t>(end - pos);
            if (needed > bytes.size()) {
                bytes.resize(std::max(needed, bytes.size() + bytes.size() / 2));
                out = bytes.data() + written;
            }
            out = reference.writeReference(out);
        }
    };
    while (static_cast<std::size_t>(end - pos) >= chunk) {
        using namespace UnitLanes;
        const Units low = load(pos);
        const Units high = load(pos + count);
        const Mask foreign = ~(inRange(low, 0, 0x7F) | inRange(low, 0xA0, 0xFF)) |
                             ~(inRange(high, 0, 0x7F) | inRange(high, 0xA0, 0xFF));
        if (any(foreign)) {
            encodeUpTo(pos + chunk); // a pair may take it one unit past the chunk
            continue;
        }
        for (std::size_t k = 0; k < chunk; ++k)
            out[k] = static_cast<char>(pos[k]);
        pos += chunk;
        out += chunk;
    }
    encodeUpTo(end);
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

// No byte sequence decodes to more units than it has bytes: a byte gives one unit, and a reference of at
// least four bytes gives at most two. So the text is sized once. Chunks without an "&" are looked up byte
// by byte in the table, without a branch.
std::u16string fromWindows1252(const std::string& bytes)
{
    std::u16string text(bytes.size(), u'\0');
    char16_t* out = text.data();
    const char* pos = bytes.data();
    const char* const end = pos + bytes.size();
    const auto decodeUpTo = [&](const char* stop) {
        while (pos < stop) {
            const char32_t c = decode(pos, end);
            if (c > 0xFFFF) {
                *out++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
                *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
            } else {
                *out++ = static_cast<char16_t>(c);
            }
        }
    };
    while (static_cast<std::size_t>(end - pos) >= chunk) {
        bool reference = false;
        for (std::size_t k = 0; k < chunk; ++k)
            reference |= pos[k] == '&';
        if (reference) {
            decodeUpTo(pos + chunk); // a reference may take it past the chunk
            continue;
        }
        for (std::size_t k = 0; k < chunk; ++k)
            out[k] = table[static_cast<unsigned char>(pos[k])];
        pos += chunk;
        out += chunk;
    }
    decodeUpTo(end);
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

} // namespace Lang::Platform
