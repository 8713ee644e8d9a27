#include "bench/Bench.h"

#include <algorithm>
#include <cstdio>

namespace bench {
namespace {

// A run at the largest size that is predicted to take longer than this is not made.
constexpr double kLongestRunSeconds = 120;
// The time all runs of one measurement may take before its further repetitions are left out.
constexpr double kMeasurementBudgetSeconds = 60;

std::string duration(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

} // namespace

Bench::Bench(const BenchOptions& options, DataFolder& data)
    : options_(options), data_(data), registry_(data.scratch("registry") / "registry"), runner_(results_, kMeasurementBudgetSeconds)
{
}

int Bench::repetitions(Cost cost) const
{
    if (small())
        return cost == Cost::quick ? 3 : 1;
    return cost == Cost::quick ? 5 : 3;
}

std::string Bench::sizedName(const std::string& name, std::size_t size)
{
    return name + "@" + std::to_string(size);
}

void Bench::measure(const std::string& name, Cost cost, Measure measure)
{
    runner_.add(name, repetitions(cost), std::move(measure));
}

void Bench::growth(const std::string& figure, const std::string& name, const std::string& atEntries, Cost cost,
                   std::function<Measure(std::size_t)> at)
{
    const std::size_t size = entries();
    const std::string smaller = sizedName(name, size / 10);
    measure(smaller, cost, at(size / 10));
    table_.growth.push_back({figure, {size / 10, size, size * 10}, {smaller, atEntries, {}}, {"", "", ""}});
    series_.push_back({table_.growth.size() - 1, cost, name, std::move(at)});
}

void Bench::runFirstRound()
{
    runner_.run();
}

void Bench::runSecondRound()
{
    bool added = false;
    for (const Series& series : series_) {
        Growth& growth = table_.growth[series.index];
        const auto smaller = results_.medianTime(growth.measurements[0]);
        const auto atEntries = results_.medianTime(growth.measurements[1]);
        if (!smaller || !atEntries) {
            growth.skipped[2] = "not run: the smaller sizes failed";
            continue;
        }
        // At least linear; worse when the first step grew faster.
        const double factor = std::max(10.0, *smaller > 0 ? *atEntries / *smaller : 10.0);
        const double predicted = *atEntries * factor;
        if (predicted > kLongestRunSeconds) {
            growth.skipped[2] = "not run: predicted " + duration(predicted);
            continue;
        }
        // The whole series again, interleaved in this round, so that its ratios compare runs that met the
        // same load; the first round's runs only predicted the time.
        for (std::size_t i = 0; i < growth.sizes.size(); ++i) {
            growth.measurements[i] = sizedName(series.name, growth.sizes[i]) + ".again";
            const int repetitions = i + 1 < growth.sizes.size() ? this->repetitions(series.cost)
                                  : series.cost == Cost::quick ? this->repetitions(Cost::slow) : 1;
            runner_.add(growth.measurements[i], repetitions, series.at(growth.sizes[i]));
        }
        added = true;
    }
    if (added)
        runner_.run();
}

} // namespace bench
