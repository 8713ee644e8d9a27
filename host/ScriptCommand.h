#pragma once

#include "host/core/ScriptToken.h"

#include <string>
#include <vector>

namespace host {

// One command of a script: its first word, the words after it, and for the commands that open a block
// (the answer for a dialog or a property sheet) the lines up to its "end".
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<ScriptToken> arguments;
    std::vector<ScriptCommand> block;
};

} // namespace host
