#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// UTF-16 texts from a fuzz input, written so that seeds stay readable: a byte below 0xFE is the unit of
// the same number (ASCII and Latin-1), 0xFE and the two bytes after it are one unit, little-endian (any
// unit, lone surrogates too), and 0xFF ends one text and begins the next.
std::vector<std::u16string> textsFrom(const std::uint8_t* data, std::size_t size);

} // namespace fuzz
