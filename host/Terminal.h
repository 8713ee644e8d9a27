#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace host {

// The person's terminal: lines typed at a prompt, and text shown.
class Terminal {
public:
    Terminal(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

    // Shows the prompt and reads one line, without its line break; nothing once the input has ended.
    std::optional<std::string> ask(const std::string& prompt);
    std::ostream& out() noexcept { return out_; }

private:
    std::istream& in_;
    std::ostream& out_;
};

} // namespace host
