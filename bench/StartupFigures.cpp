// The whole start-up on a host folder (mount and walk) against find and a readdir walk of the folder.
#include "bench/Bench.h"
#include "bench/support/ChildProcess.h"
#include "bench/ControlSession.h"
#include "bench/Figures.h"
#include "bench/support/ReaddirWalk.h"
#include "bench/support/Stopwatch.h"
#include "bench/support/TreeWriters.h"

#include "emulator/PhoneEmulator.h"

namespace bench {
namespace {

constexpr std::uint32_t kMaxFileSize = 1024;

// The entry count is part of the name, so each size has a data set of its own. A complete set in a
// kept data folder is used again by name alone: after a change to the layout or to kMaxFileSize,
// the old tree would still be measured unless the name changes too.
std::filesystem::path treeFolder(Bench& bench, std::size_t entries)
{
    return bench.data().dataSet("tree-" + std::to_string(entries), [entries](const std::filesystem::path& folder) {
        writeTree(folder, makeTree(Layout::tree, entries, 102'000 + entries, kMaxFileSize));
    });
}

// The session is made before the clock starts and destroyed after it is read, so only mount() and
// start() count. The paths are captured by value because the returned function outlives this call.
Measure controlStartup(const std::filesystem::path& registry, const std::filesystem::path& folder)
{
    return [registry, folder] {
        ControlSession session(registry);
        const Stopwatch clock;
        session.phone().mount(folder);
        session.start();
        return Sample{clock.seconds(), {}};
    };
}

// The time is the child's own from runChildChecked(), so it includes starting the process and
// waiting for its end. Size, time and mode are asked for so that find has to read each entry's
// attributes and not just its name. The \\n reaches find as a backslash and an n, which -printf
// turns into a line end.
Measure find(const std::filesystem::path& folder)
{
    return [folder] {
        const ChildResult found = runChildChecked({"find", folder.string(), "-printf", "%p %s %T@ %m\\n"});
        return Sample{found.seconds, {}};
    };
}

Measure readdirWalk(const std::filesystem::path& folder)
{
    return [folder] {
        const Stopwatch clock;
        const std::size_t entries = walkFolder(folder);
        return Sample{clock.seconds(), {{"entries", static_cast<double>(entries)}}};
    };
}

} // namespace

void addStartupFigures(Bench& bench)
{
    // The three lists run in parallel, one element per size. A size that was measured has an empty
    // reason in `skipped`; the last size, ten times the larger one, has an empty measurement name
    // and a reason instead.
    Growth growth{"whole start-up on a host folder", {}, {}, {}};
    for (const std::size_t entries : {bench.entries() / 10, bench.entries()}) {
        const std::filesystem::path folder = treeFolder(bench, entries);
        const std::string name = "startup@" + std::to_string(entries);
        bench.measure(name + ".control", Cost::slow, controlStartup(bench.registry(), folder));
        bench.measure(name + ".find", Cost::slow, find(folder));
        bench.measure(name + ".readdir", Cost::slow, readdirWalk(folder));
        growth.sizes.push_back(entries);
        growth.measurements.push_back(name + ".control");
        growth.skipped.emplace_back();
    }
    // A million files on disk would take longer to make than the rest of the run.
    growth.sizes.push_back(bench.entries() * 10);
    growth.measurements.emplace_back();
    growth.skipped.emplace_back("not run: no data set of that size on disk");
    bench.addGrowth(std::move(growth));

    // Has to spell the same name as the loop's second pass, since the rows refer to the
    // measurements by name.
    const std::string name = "startup@" + std::to_string(bench.entries());
    const std::string entries = std::to_string(bench.entries() / 1000) + "k";
    bench.row({"whole start-up on a " + entries + "-entry host folder (mount + walk)", Quantity::time(name + ".control"),
               Quantity::time(name + ".find"), "find -printf", Ratio::speed, ">= 0.7x", {}});
    bench.row({"  the same against a readdir walk with lstat", Quantity::time(name + ".control"),
               Quantity::time(name + ".readdir"), "readdir walk", Ratio::speed, "for scale", {}});
}

} // namespace bench
