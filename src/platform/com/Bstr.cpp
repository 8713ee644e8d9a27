/*
 * Keeps length-prefixed UTF-16 strings in one malloc block each, and lets Bstr own one of them. A
 * block holds the byte count, the units and a NUL: two units take 4 + 4 + 2 bytes. A BSTR points
 * at the first unit, so reading the length and freeing both go back through blockOf(). The Sys
 * functions answer null when memory runs out, while Bstr's allocating members throw
 * std::bad_alloc.
 */
#include "platform/com/Bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace com {

namespace {

// The byte count sits in the four bytes before the first unit.
constexpr std::size_t headerSize = sizeof(std::uint32_t);

std::byte* blockOf(BSTR text) { return reinterpret_cast<std::byte*>(text) - headerSize; }

BSTR allocate(const char16_t* text, std::size_t length)
{
    // Keeps the byte count within 32 bits: the longest length let through, 2147483646 units, makes
    // 4294967292 bytes.
    if (length > std::numeric_limits<std::uint32_t>::max() / sizeof(char16_t) - 1)
        return nullptr;
    const std::size_t bytes = length * sizeof(char16_t);
    // malloc rather than new: the callers of SysAllocString expect null, not an exception, when memory
    // runs out.
    auto* block = static_cast<std::byte*>(std::malloc(headerSize + bytes + sizeof(char16_t)));
    if (!block)
        return nullptr;
    const auto byteCount = static_cast<std::uint32_t>(bytes);
    std::memcpy(block, &byteCount, headerSize);
    auto* units = reinterpret_cast<char16_t*>(block + headerSize);
    if (text)
        std::memcpy(units, text, bytes);
    else
        std::memset(units, 0, bytes);
    units[length] = u'\0';
    return units;
}

BSTR allocateOrThrow(const char16_t* text, std::size_t length)
{
    BSTR result = allocate(text, length);
    if (!result)
        throw std::bad_alloc();
    return result;
}

} // namespace

BSTR SysAllocString(const char16_t* text)
{
    if (!text)
        return nullptr;
    return allocate(text, std::char_traits<char16_t>::length(text));
}

BSTR SysAllocStringLen(const char16_t* text, UINT length) { return allocate(text, length); }

void SysFreeString(BSTR text)
{
    // blockOf() steps back four bytes, so null must be caught first.
    if (text)
        std::free(blockOf(text));
}

UINT SysStringByteLen(BSTR text)
{
    if (!text)
        return 0;
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, blockOf(text), headerSize);
    return bytes;
}

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(char16_t); }

Bstr::Bstr(const char16_t* text)
{
    if (text)
        text_ = allocateOrThrow(text, std::char_traits<char16_t>::length(text));
}

// An empty view gives an empty string, not a null one. Embedded NULs are kept, where the pointer
// constructor stops at the first.
Bstr::Bstr(std::u16string_view text) : text_(allocateOrThrow(text.data(), text.size())) {}

Bstr::Bstr(const Bstr& other) : text_(other.copy()) {}

Bstr::Bstr(Bstr&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}

Bstr::~Bstr() { reset(); }

Bstr& Bstr::operator=(const Bstr& other)
{
    // The copy is made before attach() frees the old string, so a throw leaves this object as it
    // was.
    if (this != &other)
        attach(other.copy());
    return *this;
}

Bstr& Bstr::operator=(Bstr&& other) noexcept
{
    if (this != &other)
        attach(std::exchange(other.text_, nullptr));
    return *this;
}

void Bstr::reset() noexcept { SysFreeString(std::exchange(text_, nullptr)); }

void Bstr::attach(BSTR text) noexcept
{
    reset();
    text_ = text;
}

BSTR Bstr::detach() noexcept { return std::exchange(text_, nullptr); }

BSTR* Bstr::put() noexcept
{
    // A callee simply overwrites the pointer, so the old string would leak if it were not freed
    // here.
    reset();
    return &text_;
}

BSTR Bstr::copy() const { return text_ ? allocateOrThrow(text_, length()) : nullptr; }

bool operator==(const Bstr& left, const Bstr& right) noexcept
{
    // view() shows null and empty alike, so null has to be compared first.
    if (left.isNull() || right.isNull())
        return left.isNull() == right.isNull();
    return left.view() == right.view();
}

} // namespace com
