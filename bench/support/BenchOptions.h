#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace bench {

enum class Size { small, full };

// The command line of kiv-bench.
struct BenchOptions {
    Size size = Size::full;
    // Where the data set is made; a temporary folder (removed at the end) when not given.
    std::optional<std::filesystem::path> dataFolder;
    std::optional<std::filesystem::path> csvFile;
    // Measures only this group of figures ("copy", "start-up", ...), to look at one closely.
    std::optional<std::string> onlyFigures;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

BenchOptions parseBenchOptions(int argc, const char* const* argv);
const char* benchUsage();

} // namespace bench
