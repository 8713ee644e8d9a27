#pragma once

#include "Xtl/DebugLog.h"

#include <string>
#include <string_view>
#include <utility>

namespace Lang {

// Where a throw happens: the source file relative to the library's root without extension
// ("System/Io/File"), the line, and the qualified function name.
struct SourcePlace {
    std::u16string_view file;
    int line;
    std::u16string function;
};

// "System/Io/File(120) : System::Io::File::open"
std::u16string formatLocation(const SourcePlace& place);

// The library's throw protocol: trace "<location>: Throwing <expression>\r\n" to the debug log, then
// build the exception, stamp it with the location and throw it by value.
template <class MakeException>
[[noreturn]] void throwAt(const SourcePlace& place, std::u16string_view expression, MakeException&& make)
{
    const std::u16string location = formatLocation(place);
    std::u16string trace = location;
    trace += u": Throwing ";
    trace += expression;
    trace += u"\r\n";
    Xtl::DebugLog::writeLine(trace);
    auto exception = std::forward<MakeException>(make)();
    exception.setLocation(location);
    throw exception;
}

} // namespace Lang

// Throws the exception expression by the protocol above; the trace shows the expression as written.
#define LANG_THROW(place, ...) ::Lang::throwAt((place), u"" #__VA_ARGS__, [&] { return __VA_ARGS__; })
