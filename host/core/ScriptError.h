#pragma once

#include <stdexcept>
#include <string>

namespace host {

// A script that cannot go on: a line the host cannot read or run, or an interaction that no answer
// expected. The line is 0 until the runner knows which line it was.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message, int line = 0) : std::runtime_error(message), line_(line) {}

    int line() const noexcept { return line_; }

    // "line 12: <message>", or the message alone without a line.
    std::string report() const { return line_ > 0 ? "line " + std::to_string(line_) + ": " + what() : what(); }

private:
    int line_;
};

} // namespace host
