/*
 * Prompts for one line and reads it; an empty line gives an empty string, which differs from ended
 * input.
 */
#include "host/Terminal.h"

namespace host {

std::optional<std::string> Terminal::ask(const std::string& prompt)
{
    out_ << prompt << std::flush;
    std::string line;
    if (!std::getline(in_, line)) {
        out_ << '\n';
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace host
