/*
 * Converts a GUID to its braced text and back through a 16-byte array in written order, high byte
 * first. Writer and reader take the dash positions from the same predicate, so they cannot
 * disagree on the layout.
 */
#include "platform/com/GuidText.h"

#include <array>

namespace com {
namespace {

// The GUID's 16 bytes in the order they are written, with the positions of the dashes in the text.
std::array<std::uint8_t, 16> bytesOf(const GUID& guid)
{
    // Shifting puts the high byte first whatever the machine's byte order: Data1 0x01020304 gives
    // 01 02 03 04.
    std::array<std::uint8_t, 16> bytes{};
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(guid.Data1 >> (24 - 8 * i));
    bytes[4] = static_cast<std::uint8_t>(guid.Data2 >> 8);
    bytes[5] = static_cast<std::uint8_t>(guid.Data2);
    bytes[6] = static_cast<std::uint8_t>(guid.Data3 >> 8);
    bytes[7] = static_cast<std::uint8_t>(guid.Data3);
    for (int i = 0; i < 8; ++i)
        bytes[8 + i] = guid.Data4[i];
    return bytes;
}

// Bytes 4, 6, 8 and 10 start the second to fifth groups.
constexpr bool dashBefore(int byte) { return byte == 4 || byte == 6 || byte == 8 || byte == 10; }

// Answers -1 for a non-digit, which the reader tests before it combines two digits.
int hexValue(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    return -1;
}

} // namespace

std::u16string guidText(const GUID& guid)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::u16string text = u"{";
    const auto bytes = bytesOf(guid);
    for (int i = 0; i < 16; ++i) {
        if (dashBefore(i))
            text += u'-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
    }
    return text + u'}';
}

std::optional<GUID> guidFromText(std::u16string_view text)
{
    // The 38 units are 2 braces, 4 dashes and 32 digits; checking the length first keeps every
    // index below inside the text.
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}')
        return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::size_t at = 1;
    for (int i = 0; i < 16; ++i) {
        // The position moves past a dash only where one is due, since && skips the increment
        // elsewhere.
        if (dashBefore(i) && text[at++] != u'-')
            return std::nullopt;
        const int high = hexValue(text[at]);
        const int low = hexValue(text[at + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
        at += 2;
    }
    GUID guid{};
    guid.Data1 = std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
    guid.Data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
    guid.Data3 = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = bytes[8 + i];
    return guid;
}

} // namespace com
