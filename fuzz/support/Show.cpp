/*
 * Renders UTF-16 texts and byte strings as quoted ASCII through one template, the two callers
 * differing in unit type and escape format.
 */
#include "Show.h"

#include <cstdio>

namespace fuzz {
namespace {

template <class Unit>
std::string quoted(std::basic_string_view<Unit> text, const char* escape)
{
    std::string out = "\"";
    for (const Unit unit : text) {
        // Widening by way of the unsigned type keeps a negative char to two digits: byte 0xE9
        // gives \xE9, not \xFFFFFFE9.
        const auto value = static_cast<unsigned>(static_cast<std::make_unsigned_t<Unit>>(unit));
        if (value == '"' || value == '\\') {
            out += '\\';
            out += static_cast<char>(value);
            continue;
        }
        if (value >= 0x20 && value < 0x7F) {
            out += static_cast<char>(value);
            continue;
        }
        char code[8];
        std::snprintf(code, sizeof code, escape, value);
        out += code;
    }
    return out + '"';
}

} // namespace

std::string show(std::u16string_view text)
{
    return quoted(text, "\\u%04X");
}

std::string show(std::string_view bytes)
{
    return quoted(bytes, "\\x%02X");
}

} // namespace fuzz
