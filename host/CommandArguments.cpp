/*
 * Checks the number of a command's arguments and converts between the script's UTF-8 and the
 * UTF-16 used elsewhere.
 */
#include "host/CommandArguments.h"

#include "host/core/ScriptError.h"
#include "text/Utf8.h"

namespace host {

void expectArguments(const ScriptCommand& command, std::size_t least, std::size_t most, const char* usage)
{
    const std::size_t count = command.arguments.size();
    // Thrown without a line number, which CommandRunner::run adds.
    if (count < least || count > most)
        throw ScriptError(std::string("usage: ") + usage);
}

std::u16string wide(const ScriptToken& token) { return Lang::Platform::fromUtf8(token.text); }

std::u16string wide(const std::string& text) { return Lang::Platform::fromUtf8(text); }

std::string narrow(const std::u16string& text) { return Lang::Platform::toUtf8(text); }

} // namespace host
