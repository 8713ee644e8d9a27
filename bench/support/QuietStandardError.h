#pragma once

namespace bench {

// Standard error goes to /dev/null while this lives: a million refused paths each write a trace line,
// which a terminal would take longer to show than the code takes to make.
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

} // namespace bench
