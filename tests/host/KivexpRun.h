#pragma once

#include <string>
#include <utility>
#include <vector>

namespace host::test {

// What a run of kivexp gave: its exit status (-1 when it did not exit normally), standard output and
// standard error.
struct KivexpRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built kivexp with `arguments`, `input` on its standard input (a pipe, not a terminal), and
// the environment of the tests plus `environment` (TZ is UTC unless given).
KivexpRun runKivexp(const std::vector<std::string>& arguments, const std::string& input = {},
    const std::vector<std::pair<std::string, std::string>>& environment = {});

} // namespace host::test
