#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct ChildResult {
    int status = 0;          // exit status; 128 + signal for a signal
    double seconds = 0;      // from the start to its end
    double markSeconds = -1; // from the start to the first output line holding the mark, if one was asked for
    long peakKilobytes = 0;  // its peak resident memory (with a mark: up to the mark; without one, at least
                             // the spawning process's own peak)
};

// Runs a program (no shell) with its standard output to `output` (/dev/null when not given) and its
// standard error to /dev/null. With a mark, standard output is read through a pipe and the time of the
// first line that holds the mark is noted, and so is the program's peak memory at that moment. Throws std::runtime_error when the program cannot be started.
ChildResult runChild(const std::vector<std::string>& arguments,
                     const std::optional<std::filesystem::path>& output = std::nullopt,
                     const std::string& mark = {});

// runChild() that throws when the program ends with a status other than 0.
ChildResult runChildChecked(const std::vector<std::string>& arguments,
                            const std::optional<std::filesystem::path>& output = std::nullopt,
                            const std::string& mark = {});

} // namespace bench
