#include "text/Utf8.h"

#include "text/AsciiRuns.h"

#include <algorithm>

namespace Lang::Platform {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

std::size_t utf8Length(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

char* writeUtf8(char* out, char32_t c)
{
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

char16_t* writeUtf16(char16_t* out, char32_t c)
{
    if (c > 0xFFFF) {
        *out++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        *out++ = static_cast<char16_t>(c);
    }
    return out;
}

} // namespace

// The string starts with one byte per unit and grows only when a character needs more, keeping one byte
// for each unit still to come.
std::string toUtf8(std::u16string_view text)
{
    std::string out(text.size(), '\0');
    char* write = out.data();
    const char16_t* pos = text.data();
    const char16_t* const end = pos + text.size();
    while (pos != end) {
        pos = narrowAscii(pos, end, write);
        if (pos == end)
            break;
        char32_t c = *pos++;
        if (c >= 0xD800 && c <= 0xDBFF && pos != end && *pos >= 0xDC00 && *pos <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (*pos++ - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = replacementCharacter;
        }
        const std::size_t written = static_cast<std::size_t>(write - out.data());
        const std::size_t needed = written + utf8Length(c) + static_cast<std::size_t>(end - pos);
        if (needed > out.size()) {
            out.resize(std::max(needed, out.size() + out.size() / 2));
            write = out.data() + written;
        }
        write = writeUtf8(write, c);
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
    return out;
}

// No byte sequence decodes to more units than it has bytes (four bytes make at most a pair), so the text
// is sized once.
std::u16string fromUtf8(std::string_view bytes)
{
    std::u16string out(bytes.size(), u'\0');
    char16_t* write = out.data();
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* pos = begin;
    while (pos != end) {
        // No ASCII byte is 0x80, so the run stops only at the first byte that is not ASCII.
        pos = widenAscii(pos, end, write, '\x80');
        if (pos == end)
            break;
        const std::size_t i = static_cast<std::size_t>(pos - begin);
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // Bytes 0x80..0xC1 and 0xF5..0xFF lead no sequence.
        std::size_t length = lead < 0x80                 ? 1
                             : lead >= 0xF0 && lead < 0xF5 ? 4
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                                                           : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length != 0 && i + length <= bytes.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (c < smallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF))
            valid = false;
        if (!valid) {
            *write++ = static_cast<char16_t>(replacementCharacter);
            ++pos;
            continue;
        }
        write = writeUtf16(write, c);
        pos += length;
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
    return out;
}

} // namespace Lang::Platform
