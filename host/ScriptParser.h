#pragma once

#include "host/ScriptCommand.h"

#include <optional>
#include <string_view>
#include <vector>

namespace host {

// Reads a script line by line, one command a line. "dialog" and "sheet" open a block whose lines, up to
// the line "end", belong to that command. Errors are ScriptErrors naming the line.
class ScriptParser {
public:
    // The command that this line completes, if any: a plain line at once, a block at its "end". Blank and
    // comment lines complete nothing.
    std::optional<ScriptCommand> feed(std::string_view line, int lineNumber);
    // Whether a block is open, waiting for more lines.
    bool inBlock() const noexcept { return open_.has_value(); }
    // The end of the input: an open block is an error.
    void finish() const;

    // Whether a command of this name opens a block.
    static bool opensBlock(std::string_view name);

private:
    std::optional<ScriptCommand> open_;
};

// Every command of a whole script, in order.
std::vector<ScriptCommand> parseScript(std::string_view text);

} // namespace host
