#pragma once

#include <functional>
#include <map>
#include <string>

namespace bench {

// What one run of a measurement found: the time of the part it measures (set-up excluded) and any
// other values (bytes of memory, entries mounted).
struct Sample {
    double seconds = 0;
    std::map<std::string, double> counters;
};

// One run of a measurement. Throws to report that it could not be made.
using Measure = std::function<Sample()>;

} // namespace bench
