// kiv-bench: measures the figures of the performance table against their baselines in one run and prints
// the table. Only ratios within one run mean anything: the machine is shared.
#include "bench/Bench.h"
#include "bench/support/BenchOptions.h"
#include "bench/Figures.h"
#include "bench/support/TablePrinter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <fstream>
#include <iostream>

namespace {

using AddFigures = void (*)(bench::Bench&);

struct FigureModule {
    const char* name;
    AddFigures add;
};

// The order is that in which the groups are prepared and add their rows. --only has to match a
// name exactly, so one with a blank, such as "call log", must be quoted in a shell.
constexpr FigureModule kModules[] = {
    {"paths", bench::addPathFigures},
    {"text", bench::addTextFigures},
    {"exploration", bench::addExplorationFigures},
    {"list", bench::addListFigures},
    {"start-up", bench::addStartupFigures},
    {"copy", bench::addCopyFigures},
    {"call log", bench::addCallLogFigures},
    {"deep tree", bench::addDeepTreeFigures},
#ifdef KIV_BENCH_WINDOW
    {"window", bench::addWindowFigures},
#endif
};

// Hands the library an argument list of its own, so the options of kiv-bench never reach it. The
// strings are arrays because Initialize() takes pointers to writable characters, and the count
// leaves out the closing null pointer.
void initialiseGoogleBenchmark()
{
    // Repetitions of all measurements in random order, so that each figure and its baseline alternate.
    char program[] = "kiv-bench";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char* arguments[] = {program, interleave, nullptr};
    int count = 2;
    benchmark::Initialize(&count, arguments);
}

int run(const bench::BenchOptions& options)
{
    initialiseGoogleBenchmark();
    // Declared before `bench`, which refers to it, and so destroyed after it: the folders captured
    // by the measurements exist until both rounds are over.
    bench::DataFolder data(options.dataFolder);
    bench::Bench bench(options, data);
    bool setUpFailed = false;
    for (const FigureModule& module : kModules) {
        if (options.onlyFigures && *options.onlyFigures != module.name)
            continue;
        std::cerr << "kiv-bench: preparing the " << module.name << " figures\n";
        // A group that fails costs only its own figures: the others are still prepared and
        // measured, the reason is noted in the table, and the exit status becomes 1.
        try {
            module.add(bench);
        } catch (const std::exception& error) {
            bench.note(std::string("the ") + module.name + " figures could not be prepared: " + error.what());
            setUpFailed = true;
        }
    }
#ifndef KIV_BENCH_WINDOW
    bench.row({"the window's populate (window front end)", {}, {}, {}, bench::Ratio::none, "",
               "not measured yet: the window front end is not built"});
#endif
    std::cerr << "kiv-bench: measuring";
    // Both rounds come after the loop, because the groups only register their measurements there
    // and nothing has been timed yet.
    bench.runFirstRound();
    bench.runSecondRound();
    std::cerr << '\n';

    // These notes depend on the finished rounds and have to be added before the table is printed.
    for (const auto& [measurement, left] : bench.results().cutShort()) {
        bench.note(measurement + ": " + std::to_string(left) + " repetition(s) left out, its runs had taken " +
                   "more than a minute; the median is of " + std::to_string(bench.results().runs(measurement)));
    }
    bench::printTable(std::cout, bench.table(), bench.results());
    if (options.csvFile) {
        std::ofstream csv(*options.csvFile);
        bench::writeCsv(csv, bench.table(), bench.results());
        // A file that could not be opened leaves the stream in a failed state through the writing,
        // so this one test covers opening too. By then the table has already been printed.
        if (!csv) {
            std::cerr << "kiv-bench: cannot write " << options.csvFile->string() << '\n';
            return 1;
        }
    }
    // The condition groups as (a || b) ? 1 : 0, so either a failed preparation or a recorded error
    // gives 1.
    return setUpFailed || !bench.results().errors().empty() ? 1 : 0;
}

} // namespace

// Ends with 2 for a command line that cannot be used, 1 when preparing, measuring or writing
// failed, and 0 otherwise.
int main(int argc, char** argv)
{
    bench::BenchOptions options;
    try {
        options = bench::parseBenchOptions(argc, argv);
    } catch (const bench::UsageError& error) {
        std::cerr << "kiv-bench: " << error.what() << '\n' << bench::benchUsage();
        return 2;
    }
    // Checked up front because run() merely skips groups that do not match: a misspelt name would
    // otherwise measure nothing and still end with 0.
    if (options.onlyFigures && std::none_of(std::begin(kModules), std::end(kModules), [&](const FigureModule& module) {
            return *options.onlyFigures == module.name;
        })) {
        std::cerr << "kiv-bench: --only names no group of figures: " << *options.onlyFigures << '\n';
        return 2;
    }
    // Takes what run() does not handle itself, such as a data folder that cannot be made. Catching
    // it also makes sure that the stack is unwound, so that a temporary data folder is removed.
    try {
        return run(options);
    } catch (const std::exception& error) {
        std::cerr << "kiv-bench: " << error.what() << '\n';
        return 1;
    }
}
