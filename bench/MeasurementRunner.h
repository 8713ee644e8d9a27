#pragma once

#include "bench/support/Results.h"
#include "bench/support/Sample.h"

#include <string>

namespace bench {

// Runs measurements through Google Benchmark: each is one timed iteration (its own clock, so set-up does
// not count) repeated the given number of times, and the repetitions of all measurements added since the
// last run() are interleaved in random order, so that a project's figure and its baseline meet the same
// load of the shared machine. Results collect every repetition. Once a measurement's runs (set-up
// included) have taken more than the budget, its further repetitions are left out, so that one
// quadratic figure cannot hold up the whole run.
class MeasurementRunner {
public:
    MeasurementRunner(Results& results, double budgetSeconds) : results_(results), budgetSeconds_(budgetSeconds) {}

    void add(const std::string& name, int repetitions, Measure measure);
    // Runs what was added and forgets it.
    void run();

private:
    Results& results_;
    double budgetSeconds_;
};

} // namespace bench
