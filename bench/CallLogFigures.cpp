// kivexp on a host folder of a million entries: its peak memory (the phone's call log among it) and how
// long it takes to free everything at exit, measured from outside the process.
#include "bench/Bench.h"
#include "bench/support/ChildProcess.h"
#include "bench/Figures.h"
#include "bench/support/TreeWriters.h"

#include <fstream>

namespace bench {
namespace {

// The script prints this mark once the start-up is over. Its line is longer than any output buffer, so
// it leaves kivexp at once rather than at exit.
std::string markScript(const std::string& mark)
{
    return "echo " + mark + " " + std::string(256 * 1024, 'x') + "\n";
}

Measure kivexpRun(const std::filesystem::path& registry, const std::filesystem::path& folder,
                  const std::filesystem::path& script)
{
    return [registry, folder, script] {
        const ChildResult run = runChildChecked({KIV_BENCH_KIVEXP, "--registry", registry.string(), "--phone-dir",
                                                 folder.string(), "--script", script.string()},
                                                std::nullopt, "start-up-over");
        if (run.markSeconds < 0)
            throw std::runtime_error("kivexp never printed the script's mark");
        return Sample{run.seconds,
                      {{"startup", run.markSeconds},
                       {"freeing", run.seconds - run.markSeconds},
                       {"peak", static_cast<double>(run.peakKilobytes) * 1024}}};
    };
}

} // namespace

void addCallLogFigures(Bench& bench)
{
    const std::size_t entries = bench.entries() * 10;
    const std::filesystem::path folder =
        bench.data().dataSet("empty-files-" + std::to_string(entries), [entries](const std::filesystem::path& where) {
            writeTree(where, makeTree(Layout::tree, entries, 1'000'000 + entries, 0));
        });
    const std::filesystem::path script = bench.data().scratch("kivexp") / "mark.kiv";
    std::ofstream(script) << markScript("start-up-over");

    bench.measure("kivexp.large", Cost::slow, kivexpRun(bench.registry(), folder, script));
    const std::string size = entries >= 1'000'000 ? std::to_string(entries / 1'000'000) + "M"
                                                  : std::to_string(entries / 1000) + "k";
    bench.row({size + "-entry phone in kivexp: peak memory of the process",
               Quantity::counted("kivexp.large", "peak", Unit::bytes), {}, {}, Ratio::none,
               "bounded (call log capped at 1,000,000 calls)", {}});
    bench.row({"  freeing at exit, against the start-up", Quantity::counted("kivexp.large", "freeing", Unit::seconds),
               Quantity::counted("kivexp.large", "startup", Unit::seconds), "start-up", Ratio::share, "<= 0.10x", {}});
}

} // namespace bench
