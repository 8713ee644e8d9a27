#pragma once

#include "bench/support/BenchOptions.h"
#include "bench/support/DataFolder.h"
#include "bench/support/FigureTable.h"
#include "bench/MeasurementRunner.h"
#include "bench/support/Results.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// How long one run of a measurement takes, which decides how often it is repeated.
enum class Cost { quick, slow };

// What the figure modules build on: the size of the run, the data folder, the measurements of the run
// and the table they fill.
class Bench {
public:
    Bench(const BenchOptions& options, DataFolder& data);

    bool small() const noexcept { return options_.size == Size::small; }
    // The entry count of the table's figures: 100,000, or 2,000 for a small run.
    std::size_t entries() const noexcept { return small() ? 2'000 : 100'000; }
    DataFolder& data() noexcept { return data_; }
    // The registry file the in-process sessions register the control's module in.
    const std::filesystem::path& registry() const noexcept { return registry_; }

    // A measurement of the first round; all of them are interleaved.
    void measure(const std::string& name, Cost cost, Measure measure);
    void row(Row row) { table_.rows.push_back(std::move(row)); }
    void note(std::string note) { table_.notes.push_back(std::move(note)); }
    // How a figure grows: `at(size)` measures it at a size. The table's size is `atEntries` (a measurement
    // already added); a tenth of it runs in the first round. Unless the first round predicts that ten
    // times the size would take longer than the run allows, the second round runs all three sizes.
    void growth(const std::string& figure, const std::string& name, const std::string& atEntries, Cost cost,
                std::function<Measure(std::size_t)> at);

    // A growth series whose measurements were added with measure().
    void addGrowth(Growth growth) { table_.growth.push_back(std::move(growth)); }

    // The first round: every measurement added, interleaved.
    void runFirstRound();
    // The second round: the largest size of each growth series, interleaved.
    void runSecondRound();

    const FigureTable& table() const noexcept { return table_; }
    const Results& results() const noexcept { return results_; }

private:
    struct Series {
        std::size_t index; // in table_.growth
        Cost cost;
        std::string name;
        std::function<Measure(std::size_t)> at;
    };

    int repetitions(Cost cost) const;
    static std::string sizedName(const std::string& name, std::size_t size);

    BenchOptions options_;
    DataFolder& data_;
    std::filesystem::path registry_;
    Results results_;
    MeasurementRunner runner_;
    FigureTable table_;
    std::vector<Series> series_;
};

} // namespace bench
