#pragma once

#include "bench/support/Results.h"
#include "bench/support/Sample.h"

#include <string>

namespace bench {

// Runs measurements through Google Benchmark: each is one timed iteration (its own clock, so set-up does
// not count) repeated the given number of times, and the repetitions of all measurements added since the
// last run() are interleaved in random order, so that a project's figure and its baseline meet the same
// load of the shared machine. Results collect every repetition.
class MeasurementRunner {
public:
    explicit MeasurementRunner(Results& results) : results_(results) {}

    void add(const std::string& name, int repetitions, Measure measure);
    // Runs what was added and forgets it.
    void run();

private:
    Results& results_;
};

} // namespace bench
