/*
 * Looks up the collected runs by measurement name and reduces them to medians. A name that was
 * never recorded gives no value, or zero runs, and the lookups add nothing to the maps.
 */
#include "bench/support/Results.h"

#include <algorithm>

namespace bench {
namespace {

// Takes a copy because sorting would disturb the recorded order. An even count averages the two
// middle values: 4, 1, 3, 2 gives 2.5.
std::optional<double> median(std::vector<double> values)
{
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

std::optional<double> Results::medianTime(const std::string& measurement) const
{
    const auto found = times_.find(measurement);
    return found == times_.end() ? std::nullopt : median(found->second);
}

std::optional<double> Results::medianCounter(const std::string& measurement, const std::string& counter) const
{
    const auto found = counters_.find(measurement);
    if (found == counters_.end())
        return std::nullopt;
    const auto values = found->second.find(counter);
    return values == found->second.end() ? std::nullopt : median(values->second);
}

// Counts recorded times only; a measurement with nothing but an error has zero runs.
std::size_t Results::runs(const std::string& measurement) const
{
    const auto found = times_.find(measurement);
    return found == times_.end() ? 0 : found->second.size();
}

std::optional<std::string> Results::error(const std::string& measurement) const
{
    const auto found = errors_.find(measurement);
    return found == errors_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

} // namespace bench
