/*
 * Runs measurements through Google Benchmark and collects their outcomes in Results. add()
 * registers a measurement, with one iteration per repetition and the time taken from its sample.
 * run() then runs what is registered, while the reporter files each repetition as a time with
 * counters, an error or a run cut short. The registrations are cleared afterwards, so the next
 * round does not repeat this one.
 */
#include "bench/MeasurementRunner.h"

#include <benchmark/benchmark.h>

#include "bench/support/Stopwatch.h"

#include <exception>
#include <iostream>
#include <memory>

namespace bench {
namespace {

// A repetition refused because the measurement's runs took all their time already: not a failure.
constexpr const char* kTimeSpent = "kiv-bench: the measurement's time is spent";

// Takes each repetition as it is reported, and nothing of Google Benchmark's own aggregates.
class CollectingReporter : public benchmark::BenchmarkReporter {
public:
    explicit CollectingReporter(Results& results) : results_(results) {}

    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            // The name as registered. The full run name has the iteration and repetition settings
            // appended, and a lookup in the results would miss it.
            const std::string& name = run.run_name.function_name;
            if (run.error_occurred) {
                if (run.error_message == kTimeSpent)
                    results_.addCutShort(name);
                else
                    results_.addError(name, run.error_message);
                continue;
            }
            results_.addTime(name, run.GetAdjustedRealTime() / 1e9); // reported in nanoseconds
            for (const auto& [counter, value] : run.counters)
                results_.addCounter(name, counter, value.value);
            std::cerr << '.' << std::flush;
        }
    }

private:
    Results& results_;
};

} // namespace

void MeasurementRunner::add(const std::string& name, int repetitions, Measure measure)
{
    // One total for all repetitions of this measurement, kept alive by the registered function.
    auto spent = std::make_shared<double>(0);
    const double budget = budgetSeconds_;
    benchmark::RegisterBenchmark(name.c_str(), [measure = std::move(measure), spent, budget](benchmark::State& state) {
        for (auto _ : state) {
            // Checked before a run, not during one: with a budget of 60 s and runs of 25 s, the
            // total reaches 75 after the third, and the fourth is refused.
            if (*spent > budget) {
                state.SkipWithError(kTimeSpent);
                break;
            }
            try {
                // This clock includes the measurement's set-up, which sample.seconds may leave
                // out.
                const Stopwatch clock;
                const Sample sample = measure();
                *spent += clock.seconds();
                state.SetIterationTime(sample.seconds);
                for (const auto& [counter, value] : sample.counters)
                    state.counters[counter] = value;
            } catch (const std::exception& error) {
                state.SkipWithError(error.what());
                break;
            }
        }
    })
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->UseManualTime()
        ->Unit(benchmark::kNanosecond);
}

void MeasurementRunner::run()
{
    CollectingReporter reporter(results_);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
}

} // namespace bench
