/*
 * Converts between the text of scripts and the values of automation calls, in both directions.
 * argumentValue turns one token into a Variant, relying on parseNumber for numbers; valueText and
 * hresultText write results and codes back as text, with oneLine keeping strings on one line. The
 * two directions do not mirror each other fully: an object comes out as the word "object", which
 * argumentValue does not accept. The functions share no state.
 */
#include "host/core/ValueText.h"

#include "host/core/ScriptError.h"
#include "text/Utf8.h"

#include <cstdio>

namespace host {
namespace {

// Folds ASCII letters alone, so the result does not depend on the locale; other bytes must match
// exactly.
bool sameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

std::optional<long long> parseNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    unsigned base = 10;
    // The sign is already gone here, so -0x10 is read as -16. A bare "0x" keeps base 10 and fails
    // at its x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // Ten digits are enough for 4294967295 and keep the value below 2^40 even in hexadecimal, so
    // the sum cannot overflow. Leading zeros count as digits: 00000000001 is refused.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
        if (digit >= base)
            return std::nullopt;
        value = value * base + digit;
    }
    if (negative)
        value = -value;
    // The range joins those of signed and unsigned 32-bit integers, so a caller must still decide
    // how to take a value such as 4294967295.
    if (value < -2147483648LL || value > 4294967295LL)
        return std::nullopt;
    return value;
}

com::Variant argumentValue(const ScriptToken& token, com::IUnknown* phone)
{
    // Tested first, so that quoted words such as "true" or "12" stay texts.
    if (token.quoted)
        return com::Variant(std::u16string_view(Lang::Platform::fromUtf8(token.text)));
    // TRUE and FALSE are matched in any case; null, phone and nothing must be written in lower
    // case, so NULL is an error.
    if (sameWord(token.text, "true"))
        return com::Variant(true);
    if (sameWord(token.text, "false"))
        return com::Variant(false);
    if (token.text == "null")
        return com::Variant(static_cast<const char16_t*>(nullptr));
    if (token.text == "phone")
        return com::Variant(phone);
    if (token.text == "nothing")
        return com::Variant(static_cast<com::IUnknown*>(nullptr));
    // Values above 2147483647 wrap to the negative number with the same 32 bits: 0x80004005
    // becomes -2147467259, and 4294967295 becomes -1.
    if (const std::optional<long long> number = parseNumber(token.text))
        return com::Variant(static_cast<com::LONG>(static_cast<std::uint32_t>(*number)));
    throw ScriptError("\"" + token.text +
        "\" is no value: texts go in double quotes; values are numbers, TRUE, FALSE, null, phone and nothing");
}

std::string valueText(const com::Variant& value)
{
    switch (value.vt()) {
    case com::VT_EMPTY: return {};
    case com::VT_BOOL: return value.asBool() ? "TRUE" : "FALSE";
    case com::VT_I4: return std::to_string(value.asLong());
    case com::VT_I2: return std::to_string(value.asShort());
    case com::VT_BSTR: {
        // A null string is shown as the bare word null and an empty one as a pair of quotes, so
        // the two stay apart. The length comes from SysStringLen rather than from a terminator,
        // which keeps embedded zeros.
        const com::BSTR text = value.asBstr();
        if (!text)
            return "null";
        return "\"" + oneLine(Lang::Platform::toUtf8(std::u16string_view(text, com::SysStringLen(text)))) + "\"";
    }
    case com::VT_UNKNOWN: return value.asUnknown() ? "object" : "nothing";
    case com::VT_DISPATCH: return value.asDispatch() ? "object" : "nothing";
    default: return "value of type " + std::to_string(value.vt());
    }
}

std::string hresultText(com::HRESULT hr)
{
    char code[16];
    // Ten characters and the terminator, which fit the buffer; the code is padded to eight digits.
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    // Stays null for a code the switch does not name, and then the number stands alone.
    const char* meaning = nullptr;
    switch (hr) {
    case com::DISP_E_MEMBERNOTFOUND: meaning = "member not found"; break;
    case com::DISP_E_PARAMNOTFOUND: meaning = "parameter not found"; break;
    case com::DISP_E_TYPEMISMATCH: meaning = "type mismatch"; break;
    case com::DISP_E_UNKNOWNNAME: meaning = "unknown name"; break;
    case com::DISP_E_OVERFLOW: meaning = "overflow"; break;
    case com::DISP_E_BADPARAMCOUNT: meaning = "wrong number of arguments"; break;
    case com::DISP_E_EXCEPTION: meaning = "exception"; break;
    case com::E_FAIL: meaning = "failure"; break;
    case com::E_UNEXPECTED: meaning = "unexpected failure"; break;
    case com::E_OUTOFMEMORY: meaning = "out of memory"; break;
    case com::E_NOTIMPL: meaning = "not implemented"; break;
    case com::STG_E_READFAULT: meaning = "read fault"; break;
    case com::STG_E_OLDDLL: meaning = "saved by a newer version"; break;
    default: break;
    }
    return meaning ? std::string(code) + " (" + meaning + ")" : std::string(code);
}

namespace {

// One escaping for UTF-8 and UTF-16 text alike: every character it changes is ASCII.
template <class Char>
std::basic_string<Char> escapedLine(std::basic_string_view<Char> text)
{
    std::basic_string<Char> out;
    // A lower bound: each escaped character takes one more place, and the string then grows by
    // itself.
    out.reserve(text.size());
    for (const Char c : text) {
        const auto escape = [&](char letter) {
            out += Char('\\');
            out += Char(letter);
        };
        switch (c) {
        case Char('\n'): escape('n'); break;
        case Char('\r'): escape('r'); break;
        case Char('\t'): escape('t'); break;
        // Without this case a backslash followed by an n would look like a line feed: the name
        // C:\new comes out as C:\\new, while a real line feed comes out as \n in the text.
        case Char('\\'): escape('\\'); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

std::string oneLine(std::string_view text) { return escapedLine(text); }

std::u16string oneLine(std::u16string_view text) { return escapedLine(text); }

} // namespace host
