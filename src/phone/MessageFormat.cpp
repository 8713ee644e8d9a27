#include "phone/MessageFormat.h"

#include <optional>

namespace phone {

namespace {

// Wider fields than this are not taken as directives: no message pads that far, and a runaway width from
// a damaged text must not allocate without bound.
constexpr std::size_t kMaxWidth = 1024;

struct Directive {
    bool leftAlign = false;
    bool zeroPad = false;
    std::size_t width = 0;
    char16_t conversion = 0;
    std::size_t length = 0; // units of the directive's text, from its "%"
};

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Reads the directive that starts at format[start] == '%'; nothing when the text there is not one.
std::optional<Directive> parseDirective(std::u16string_view format, std::size_t start)
{
    Directive directive;
    std::size_t pos = start + 1;
    for (; pos < format.size() && (format[pos] == u'0' || format[pos] == u'-'); ++pos) {
        if (format[pos] == u'0')
            directive.zeroPad = true;
        else
            directive.leftAlign = true;
    }
    for (; pos < format.size() && isDigit(format[pos]); ++pos) {
        directive.width = directive.width * 10 + static_cast<std::size_t>(format[pos] - u'0');
        if (directive.width > kMaxWidth)
            return std::nullopt;
    }
    if (pos < format.size() && format[pos] == u'l')
        ++pos;
    if (pos == format.size())
        return std::nullopt;
    switch (format[pos]) {
    case u's':
    case u'd':
    case u'i':
    case u'u':
    case u'x':
    case u'o':
        directive.conversion = format[pos];
        directive.length = pos + 1 - start;
        return directive;
    default:
        return std::nullopt;
    }
}

std::u16string digits(std::uint32_t value, std::uint32_t base)
{
    char16_t buffer[32];
    std::size_t used = 0;
    do {
        buffer[used++] = u"0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    std::u16string text;
    text.reserve(used);
    while (used > 0)
        text.push_back(buffer[--used]);
    return text;
}

// The converted argument without padding, split into sign and digits so that zero padding goes between;
// nothing when the argument does not fit the directive.
std::optional<std::pair<std::u16string, std::u16string>> convert(const Directive& directive, const FormatArg& arg)
{
    if (directive.conversion == u's') {
        if (const auto* text = arg.text())
            return std::pair{std::u16string(), std::u16string(*text)};
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    if (const auto* number = arg.signedNumber())
        bits = static_cast<std::uint32_t>(*number);
    else if (const auto* number = arg.unsignedNumber())
        bits = *number;
    else
        return std::nullopt;

    switch (directive.conversion) {
    case u'd':
    case u'i': {
        const auto value = static_cast<std::int32_t>(bits);
        if (value >= 0)
            return std::pair{std::u16string(), digits(bits, 10)};
        // The magnitude in unsigned arithmetic, so that INT32_MIN has one.
        return std::pair{std::u16string(u"-"), digits(0u - bits, 10)};
    }
    case u'u': return std::pair{std::u16string(), digits(bits, 10)};
    case u'x': return std::pair{std::u16string(), digits(bits, 16)};
    default: return std::pair{std::u16string(), digits(bits, 8)};
    }
}

void appendPadded(std::u16string& out, const Directive& directive, const std::u16string& sign,
                  const std::u16string& body)
{
    const std::size_t size = sign.size() + body.size();
    const std::size_t fill = directive.width > size ? directive.width - size : 0;
    if (directive.leftAlign) {
        out += sign;
        out += body;
        out.append(fill, u' ');
    } else if (directive.zeroPad && directive.conversion != u's') {
        out += sign;
        out.append(fill, u'0');
        out += body;
    } else {
        out.append(fill, u' ');
        out += sign;
        out += body;
    }
}

} // namespace

std::u16string formatMessage(std::u16string_view format, std::span<const FormatArg> args)
{
    std::u16string out;
    out.reserve(format.size());
    std::size_t nextArg = 0;
    std::size_t pos = 0;
    while (pos < format.size()) {
        const std::size_t percent = format.find(u'%', pos);
        if (percent == std::u16string_view::npos) {
            out += format.substr(pos);
            break;
        }
        out += format.substr(pos, percent - pos);
        if (percent + 1 < format.size() && format[percent + 1] == u'%') {
            out += u'%';
            pos = percent + 2;
            continue;
        }
        const auto directive = parseDirective(format, percent);
        if (!directive) {
            out += u'%';
            pos = percent + 1;
            continue;
        }
        // A directive consumes its argument even when it cannot use it, so the ones after it still
        // receive theirs.
        const auto converted = nextArg < args.size() ? convert(*directive, args[nextArg]) : std::nullopt;
        ++nextArg;
        if (converted)
            appendPadded(out, *directive, converted->first, converted->second);
        else
            out += format.substr(percent, directive->length);
        pos = percent + directive->length;
    }
    return out;
}

std::u16string formatMessage(std::u16string_view format, std::initializer_list<FormatArg> args)
{
    return formatMessage(format, std::span<const FormatArg>(args.begin(), args.size()));
}

} // namespace phone
