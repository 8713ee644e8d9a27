#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace phone {

// One argument of a message format: a text (viewed, so it must outlive the formatting call) or a 32-bit
// number.
class FormatArg {
public:
    FormatArg(std::u16string_view text) : value_(text) {}
    FormatArg(const std::u16string& text) : value_(std::u16string_view(text)) {}
    // A null text formats as an empty one.
    FormatArg(const char16_t* text) : value_(text ? std::u16string_view(text) : std::u16string_view()) {}
    FormatArg(std::int32_t number) : value_(number) {}
    FormatArg(std::uint32_t number) : value_(number) {}

    const std::u16string_view* text() const { return std::get_if<std::u16string_view>(&value_); }
    // The number's 32 bits, whichever signedness it was given with; empty for a text.
    const std::int32_t* signedNumber() const { return std::get_if<std::int32_t>(&value_); }
    const std::uint32_t* unsignedNumber() const { return std::get_if<std::uint32_t>(&value_); }

private:
    std::variant<std::u16string_view, std::int32_t, std::uint32_t> value_;
};

// Formats a printf-style message text. Directives: %s (text), %d and %i (signed decimal), %u (unsigned
// decimal), %x (lower-case hexadecimal), %o (octal), %% (a percent sign), each with an optional "0" flag,
// "-" flag, width and "l" length; numbers are 32-bit. Each directive takes the next argument; when that
// argument is missing or of the other kind, the directive's own text stays in the result. Anything
// after a "%" that is not a directive stays as it is and takes no argument. Extra arguments are ignored.
std::u16string formatMessage(std::u16string_view format, std::span<const FormatArg> args);
std::u16string formatMessage(std::u16string_view format, std::initializer_list<FormatArg> args);

} // namespace phone
