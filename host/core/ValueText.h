#pragma once

#include "host/core/ScriptToken.h"
#include "platform/com/IUnknown.h"
#include "platform/com/Variant.h"

#include <optional>
#include <string>
#include <string_view>

namespace host {

// An argument of an automation call as a script writes it: "text" (a BSTR), a number (decimal or 0x
// hexadecimal, a long), TRUE or FALSE, null (a null BSTR), phone (the emulator's phone object) or nothing
// (a null object). Throws ScriptError for anything else.
com::Variant argumentValue(const ScriptToken& token, com::IUnknown* phone);

// A result as the script shows it: TRUE, FALSE, a number, "text", null, object, nothing; empty for
// VT_EMPTY.
std::string valueText(const com::Variant& value);

// A number as a script writes it (decimal, or hexadecimal after 0x, with an optional minus sign) that
// fits in 32 bits, signed or not.
std::optional<long long> parseNumber(std::string_view text);

// "0x80020003 (member not found)": an HRESULT with what the dispatch layer means by it, where it has a
// name.
std::string hresultText(com::HRESULT hr);

// Text as a script or a dump shows it, on one line: line breaks and tabs written as "\n", "\r" and "\t",
// and so that these stay apart from a name's own backslashes, a backslash as "\\". Every dump writes
// names and texts through it.
std::string oneLine(std::string_view text);
std::u16string oneLine(std::u16string_view text);

} // namespace host
