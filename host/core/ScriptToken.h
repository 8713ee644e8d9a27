#pragma once

#include <string>

namespace host {

// One word of a script line. A quoted word is always text ("12" is the text 12); an unquoted one may be a
// number, a keyword or a name.
struct ScriptToken {
    std::string text; // UTF-8, without its quotes
    bool quoted = false;

    friend bool operator==(const ScriptToken&, const ScriptToken&) = default;
};

} // namespace host
