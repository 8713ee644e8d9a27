#pragma once

#include <string>

namespace Lang::Platform {

// Windows-1252 storage rules. Characters the code page lacks are stored as "&#x<HEX>;" references,
// which toChar reads back.
struct Windows1252 {
    static char* toStorage(char32_t c, char* begin, char* end);
    static char32_t toChar(const char*& pos, const char* end);

    // The code point of one byte; the five bytes the code page leaves undefined map to themselves.
    static char32_t codePoint(unsigned char byte);
};

std::string toWindows1252(const std::u16string& text);
std::u16string fromWindows1252(const std::string& bytes);

} // namespace Lang::Platform
