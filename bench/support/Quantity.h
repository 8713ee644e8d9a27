#pragma once

#include <string>

namespace bench {

enum class Unit { seconds, bytes, count };

// One value a row of the table shows: the median real time of a measurement, the median of one of its
// counters, or a fixed number (the size of a file, the levels of a tree on disk).
struct Quantity {
    std::string measurement; // empty for a fixed number
    std::string counter;     // empty for the real time
    double fixed = 0;
    Unit unit = Unit::seconds;

    static Quantity time(std::string measurement) { return {std::move(measurement), {}, 0, Unit::seconds}; }
    static Quantity counted(std::string measurement, std::string counter, Unit unit)
    {
        return {std::move(measurement), std::move(counter), 0, unit};
    }
    static Quantity number(double value, Unit unit) { return {{}, {}, value, unit}; }
};

} // namespace bench
