#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gui {

struct ProgramResult {
    int exitStatus = -1; // the exit status, or -1 when the program did not exit normally
    std::string output;  // what it wrote to standard output, when asked for
};

enum class Output { keep, capture };

// Runs a program found on PATH with exactly these arguments (argv[0] is its name), never through a shell,
// and waits for it to end. Nothing when it cannot be started (not found, not executable).
std::optional<ProgramResult> runProgram(const std::vector<std::string>& argv, Output output);

} // namespace gui
