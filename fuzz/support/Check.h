#pragma once

#include <string>
#include <string_view>

namespace fuzz {

// Stops the run on a broken property: names it and its input on standard output, then traps, which
// libFuzzer reports as a crash, keeping the input. Standard output because the fuzz runs discard
// standard error, where the library traces every throw.
[[noreturn]] void fail(std::string_view where, std::string_view property, std::string_view detail);

} // namespace fuzz

// Checks a property that must hold for every input; `detail` (a string) says what was seen.
#define FUZZ_CHECK(property, detail)                                                                         \
    do {                                                                                                     \
        if (!(property))                                                                                     \
            FUZZ_FAIL(#property, detail);                                                                    \
    } while (false)

// Stops the run: `property` (a text) does not hold; `detail` says what was seen.
#define FUZZ_FAIL(property, detail) ::fuzz::fail(__FILE__ ":" FUZZ_LINE_TEXT(__LINE__), (property), (detail))

#define FUZZ_LINE_TEXT(line) FUZZ_LINE_TEXT_(line)
#define FUZZ_LINE_TEXT_(line) #line
