// A chain of directories deeper than the longest path the host takes, mounted and explored.
#include "bench/Bench.h"
#include "bench/ControlSession.h"
#include "bench/Figures.h"
#include "bench/support/Stopwatch.h"
#include "bench/support/TreeWriters.h"

#include "emulator/PhoneEmulator.h"

namespace bench {

void addDeepTreeFigures(Bench& bench)
{
    // Being constexpr, it can be used in the lambda below without a capture. The row's text spells
    // the number out and has to change with it.
    constexpr std::size_t kLevels = 3000;
    const std::filesystem::path folder = bench.data().dataSet("deep-" + std::to_string(kLevels),
        [](const std::filesystem::path& where) { writeDeepTree(where, kLevels); });
    const std::filesystem::path registry = bench.registry();
    // The clock starts before the mount, so the time covers mounting as well as exploring.
    bench.measure("deep.control", Cost::slow, [registry, folder] {
        ControlSession session(registry);
        const Stopwatch clock;
        session.phone().mount(folder);
        // In a chain each level is one entry, so the entry count tells how deep the mount got.
        const double levels = static_cast<double>(session.phone().fileSystem().entryCount());
        session.start();
        return Sample{clock.seconds(), {{"levels", levels}}};
    });
    // A mount that stopped at level 1,500 would show as 0.50x.
    bench.row({"a 3,000-level tree in a host folder: levels mounted", Quantity::counted("deep.control", "levels", Unit::count),
               Quantity::number(kLevels, Unit::count), "levels on disk", Ratio::share, "every level (1.00x)", {}});
    bench.row({"  its mount and exploration", Quantity::time("deep.control"), {}, {}, Ratio::none, "", {}});
}

} // namespace bench
