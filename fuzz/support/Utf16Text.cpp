/*
 * Validates UTF-16 and converts between its units and code points.
 */
#include "Utf16Text.h"

namespace fuzz {

bool isWellFormedUtf16(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Valid pairs are skipped whole below, so a low surrogate met here has no partner.
        if (isLowSurrogate(text[i]))
            return false;
        if (isHighSurrogate(text[i])) {
            if (i + 1 == text.size() || !isLowSurrogate(text[i + 1]))
                return false;
            ++i;
        }
    }
    return true;
}

std::vector<char32_t> codePoints(std::u16string_view text)
{
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            points.push_back(0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            // An unpaired surrogate comes out as its own value rather than being refused.
            points.push_back(text[i]);
        }
    }
    return points;
}

void appendCodePoint(std::u16string& text, char32_t c)
{
    if (c > 0xFFFF) {
        text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        // Subtracting 0x10000 would not alter the low ten bits, so c is masked directly.
        text += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        text += static_cast<char16_t>(c);
    }
}

} // namespace fuzz
