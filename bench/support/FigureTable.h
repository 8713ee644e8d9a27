#pragma once

#include "bench/support/Quantity.h"

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// How a row's ratio is formed. `slowdown` is project / baseline (1.26: the project takes 26 % longer);
// `speed` is baseline / project (0.5x: the project is half as fast); `share` is project / baseline for
// quantities that are not times (memory as a multiple of the file); `per` is project / baseline for a
// time per item.
enum class Ratio { slowdown, speed, share, per, none };

struct Row {
    std::string figure;
    Quantity project;
    Quantity baseline; // measurement and fixed both empty/zero: no baseline
    std::string baselineName;
    Ratio ratio = Ratio::slowdown;
    std::string target;
    std::string note; // printed instead of the values when the figure has nothing to measure
};

// How a figure grows with the number of entries: the same measurement at sizes a factor 10 apart.
struct Growth {
    std::string figure;
    std::vector<std::size_t> sizes;
    std::vector<std::string> measurements; // one per size; empty where it was not run
    std::vector<std::string> skipped;      // why a size was not run, or empty
};

// What the run prints: the rows of the ratio table, the growth lines and notes.
struct FigureTable {
    std::vector<Row> rows;
    std::vector<Growth> growth;
    std::vector<std::string> notes;
};

} // namespace bench
