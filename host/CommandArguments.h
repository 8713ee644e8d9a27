#pragma once

#include "host/ScriptCommand.h"

#include <string>

namespace host {

// Checks that a command has from `least` to `most` words after its name; otherwise a ScriptError that
// shows its form, e.g. "usage: select-dir PATH".
void expectArguments(const ScriptCommand& command, std::size_t least, std::size_t most, const char* usage);
// A word as UTF-16 text.
std::u16string wide(const ScriptToken& token);
std::u16string wide(const std::string& text);
std::string narrow(const std::u16string& text);

} // namespace host
