// The control's exploration of a phone against the same phone calls made raw.
#include "bench/Bench.h"
#include "bench/ControlSession.h"
#include "bench/Figures.h"
#include "bench/LazyTree.h"
#include "bench/support/RawWalk.h"
#include "bench/support/Stopwatch.h"
#include "bench/support/TreeWriters.h"

#include <algorithm>

namespace bench {
namespace {

// Files in memory stay small: the walk reads no file's bytes.
constexpr std::uint32_t kMaxFileSize = 64;

// Returns a run that fills an emulated phone and times session.start() alone, which includes the
// exploration of the root.
Measure controlExploration(const std::filesystem::path& registry, std::function<Entries()> tree)
{
    return [registry, tree] {
        ControlSession session(registry);
        // The first call of tree() generates the tree. That happens before the clock starts, so
        // the first run is not charged for it.
        addTree(session.phone().fileSystem(), *tree());
        const Stopwatch clock;
        session.start();
        return Sample{clock.seconds(), {}};
    };
}

// The baseline: the same kind of phone, filled the same way, but walked by direct calls on its
// phone object with no control in between.
Measure rawExploration(std::function<Entries()> tree)
{
    return [tree] {
        emulator::PhoneEmulator phone;
        addTree(phone.fileSystem(), *tree());
        const Stopwatch clock;
        const std::size_t seen = walkPhoneRaw(*phone.phoneObject());
        return Sample{clock.seconds(), {{"entries", static_cast<double>(seen)}}};
    };
}

// The calls of the walk: from its first listing to its last call that is not IsExtendedFileSystem (the
// exploration asks that once before the walk, and the list once or twice after it when it shows the root).
std::vector<std::string> walkCalls(emulator::PhoneEmulator& phone)
{
    // This vector is the function's own, so trimming it leaves the phone's log as it was.
    std::vector<std::string> calls = phone.callLog().calls();
    // Without a first listing, find returns the end and the whole list is erased, so the result is
    // empty.
    calls.erase(calls.begin(), std::find(calls.begin(), calls.end(), "fs14.EnumDirectories(\"\")"));
    while (!calls.empty() && calls.back() == "fs14.IsExtendedFileSystem()")
        calls.pop_back();
    return calls;
}

// The raw baseline means something only while it makes the calls the control makes.
void compareCalls(Bench& bench)
{
    // One tree fills both phones, so a difference in the calls comes from the walkers and not from
    // the data. Its size is fixed at 400 entries for small and full runs alike.
    const auto tree = std::make_shared<const std::vector<TreeEntry>>(makeTree(Layout::tree, 400, 7, kMaxFileSize));
    ControlSession session(bench.registry());
    addTree(session.phone().fileSystem(), *tree);
    session.start();
    emulator::PhoneEmulator phone;
    addTree(phone.fileSystem(), *tree);
    walkPhoneRaw(*phone.phoneObject());
    const std::vector<std::string> control = walkCalls(session.phone());
    const std::vector<std::string> raw = walkCalls(phone);
    if (control == raw) {
        bench.note("the raw walk makes the same " + std::to_string(raw.size()) +
                   " phone calls as the control's exploration of a 400-entry phone");
        return;
    }
    // Given both ends, mismatch stops at the shorter list, so either iterator may be at its end
    // and must not be read then.
    const auto [atControl, atRaw] = std::mismatch(control.begin(), control.end(), raw.begin(), raw.end());
    // Calls are counted from 1. If the control made 12 calls and the raw walk only the first 10 of
    // them, this reports call 11, with "(none)" for raw. The difference is only noted; the
    // measurements are still made.
    bench.note("the raw walk's calls differ from the control's at call " +
               std::to_string(atControl - control.begin() + 1) + ": control " +
               (atControl == control.end() ? std::string("(none)") : *atControl) + ", raw " +
               (atRaw == raw.end() ? std::string("(none)") : *atRaw) + "; the exploration ratios compare unlike work");
}

// Adds a control and a raw measurement, the row that compares them and a growth series for each.
// The names tie these together: growth() takes the same name twice, as the stem of its sized names
// and as the measurement already added at the table's size.
void addExploration(Bench& bench, const std::string& name, const std::string& figure, const std::string& series,
                    Layout layout, const std::string& target)
{
    const std::size_t entries = bench.entries();
    // Both measurements hold copies of this function, which share one tree, so it is generated
    // once and both explore the same entries.
    const auto tree = lazyTree(layout, entries, kMaxFileSize);
    bench.measure(name + ".control", Cost::slow, controlExploration(bench.registry(), tree));
    bench.measure(name + ".raw", Cost::slow, rawExploration(tree));
    bench.row({figure, Quantity::time(name + ".control"), Quantity::time(name + ".raw"), "raw calls",
               Ratio::slowdown, target, {}});
    const std::filesystem::path registry = bench.registry();
    // Called once for each size, 10,000 entries in the first round of a full run. The second round
    // calls it after this function has returned, hence the captures by value.
    bench.growth(series + ", control", name + ".control", name + ".control", Cost::slow, [registry, layout](std::size_t size) {
        return controlExploration(registry, lazyTree(layout, size, kMaxFileSize));
    });
    bench.growth(series + ", raw calls", name + ".raw", name + ".raw", Cost::slow,
                 [layout](std::size_t size) { return rawExploration(lazyTree(layout, size, kMaxFileSize)); });
}

} // namespace

void addExplorationFigures(Bench& bench)
{
    // This runs at once, while the calls below only register measurements for the rounds.
    compareCalls(bench);
    const std::string entries = std::to_string(bench.entries() / 1000) + "k";
    addExploration(bench, "explore.subdirectories", "exploration, one directory of " + entries + " subdirectories",
                   "exploration of one directory of subdirectories", Layout::subdirectories, "linear; <= 1.25");
    addExploration(bench, "explore.tree", "exploration of a " + entries + "-entry tree, control / raw calls",
                   "exploration of a tree", Layout::tree, "<= 1.1");
}

} // namespace bench
