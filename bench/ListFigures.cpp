// The list's header clicks and the selection of a large directory, against std::sort of the same records.
#include "bench/Bench.h"
#include "bench/BigDirectory.h"
#include "bench/ControlSession.h"
#include "bench/Figures.h"
#include "bench/LazyTree.h"
#include "bench/support/RecordSort.h"
#include "bench/support/Stopwatch.h"
#include "bench/support/TreeWriters.h"

namespace bench {
namespace {

constexpr std::uint32_t kMaxFileSize = 4096;

// One header click: the heading the script names, the counter its time is kept under, and the key
// the baseline sorts by. The control and the baseline use the same counter name, which is how a
// row finds both times.
struct Click {
    const char* heading;
    const char* counter;
    SortKey key;
};

// In this order, each from the order the one before left, on the control and on the baseline alike.
constexpr Click kClicks[] = {
    {"Name", "name", SortKey::name},
    {"Size", "size", SortKey::size},
    {"Modified", "modified", SortKey::modified},
};

// One run clicks the three headings in turn; the first click's time is the run's time.
Measure controlClicks(const std::filesystem::path& registry, std::function<Entries()> files)
{
    // The session is built, filled and started once per run, outside the clocks; the three clicks
    // then follow one another in it.
    return [registry, files] {
        ControlSession session(registry);
        addTree(session.phone().fileSystem(), *files());
        session.start();
        Sample sample;
        for (const Click& click : kClicks) {
            // A new clock for each click, so a counter holds that click's time and not a running
            // total.
            const Stopwatch clock;
            session.run(std::string("header ") + click.heading);
            sample.counters[click.counter] = clock.seconds();
        }
        // The growth series for the Name click reads this time. The key must be one of the
        // counters in kClicks: operator[] would quietly add a 0 for an unknown one.
        sample.seconds = sample.counters["name"];
        return sample;
    };
}

Measure standardClicks(std::function<Entries()> files)
{
    return [files] {
        // Made anew in each run, because the sorts work in place and would leave the next run
        // sorted records to start from.
        std::vector<SortRecord> records = sortRecords(*files());
        Sample sample;
        for (const Click& click : kClicks) {
            const Stopwatch clock;
            sortBy(records, click.key);
            sample.counters[click.counter] = clock.seconds();
        }
        sample.seconds = sample.counters["name"];
        return sample;
    };
}

// Times the selection of a directory that the start-up has already explored.
Measure controlSelect(const std::filesystem::path& registry, std::function<Entries()> files)
{
    return [registry, files] {
        ControlSession session(registry);
        // With the files one level below the root, showing them is left to the timed select-dir
        // and does not happen in start().
        addTree(session.phone().fileSystem(), inBigDirectory(*files()));
        session.start();
        const Stopwatch clock;
        session.run("select-dir big");
        return Sample{clock.seconds(), {}};
    };
}

// Only the sort is timed here, while the control also fills its list, so the two times do not
// cover equal work.
Measure standardSelect(std::function<Entries()> files)
{
    return [files] {
        std::vector<SortRecord> records = sortRecords(*files());
        const Stopwatch clock;
        sortBy(records, SortKey::name);
        return Sample{clock.seconds(), {}};
    };
}

} // namespace

void addListFigures(Bench& bench)
{
    const std::size_t entries = bench.entries();
    // The four measurements below share this one tree.
    const auto files = lazyTree(Layout::flatFiles, entries, kMaxFileSize);
    const std::filesystem::path registry = bench.registry();
    bench.measure("list.header.control", Cost::slow, controlClicks(registry, files));
    // Cost::quick gives the baseline five repetitions to the control's three, or three to one in a
    // small run.
    bench.measure("list.header.sort", Cost::quick, standardClicks(files));
    const std::string rows = std::to_string(entries / 1000) + "k";
    for (const Click& click : kClicks) {
        // The three rows read different counters of the same two measurements, so no click is
        // measured separately for its row.
        bench.row({std::string("header click ") + click.heading + " on " + rows + " rows",
                   Quantity::counted("list.header.control", click.counter, Unit::seconds),
                   Quantity::counted("list.header.sort", click.counter, Unit::seconds), "std::sort", Ratio::slowdown,
                   "<= 1.5", {}});
    }
    bench.measure("list.select.control", Cost::slow, controlSelect(registry, files));
    bench.measure("list.select.sort", Cost::quick, standardSelect(files));
    bench.row({"select a directory of " + rows + " files (populate + sort)", Quantity::time("list.select.control"),
               Quantity::time("list.select.sort"), "std::sort by name", Ratio::slowdown, "<= 3", {}});

    // Only the Name click is followed, since its time is the run's time. Each size gets a lazy
    // tree of its own: 10,000, 100,000 and 1,000,000 files in a full run, if the largest is not
    // predicted to take too long.
    bench.growth("header click Name", "list.header.control", "list.header.control", Cost::slow,
                 [registry](std::size_t size) { return controlClicks(registry, lazyTree(Layout::flatFiles, size, kMaxFileSize)); });
    bench.growth("select a directory of files", "list.select.control", "list.select.control", Cost::slow,
                 [registry](std::size_t size) { return controlSelect(registry, lazyTree(Layout::flatFiles, size, kMaxFileSize)); });
}

} // namespace bench
