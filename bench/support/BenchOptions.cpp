/*
 * Reads the command line in one pass over the defaults of BenchOptions and throws UsageError at
 * the first word it cannot take, which main() prints together with the usage text. An option given
 * twice keeps its last value.
 */
#include "bench/support/BenchOptions.h"

#include <string_view>

namespace bench {

BenchOptions parseBenchOptions(int argc, const char* const* argv)
{
    BenchOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // Moves the loop's own index: with --csv at i = 1 it returns argv[2] and leaves i at 2, so
        // the loop goes on at 3.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw UsageError(std::string(word) + " needs a value");
            return argv[++i];
        };
        if (word == "--size") {
            const std::string size = value();
            if (size == "small")
                options.size = Size::small;
            else if (size == "full")
                options.size = Size::full;
            else
                throw UsageError("--size is small or full, not " + size);
        } else if (word == "--data") {
            options.dataFolder = value();
        } else if (word == "--csv") {
            options.csvFile = value();
        } else if (word == "--only") {
            options.onlyFigures = value();
        } else {
            throw UsageError("unknown argument: " + std::string(word));
        }
    }
    return options;
}

const char* benchUsage()
{
    return "usage: kiv-bench [--size small|full] [--data DIR] [--csv FILE] [--only FIGURES]\n";
}

} // namespace bench
