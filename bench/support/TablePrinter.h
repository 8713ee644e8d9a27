#pragma once

#include "bench/support/FigureTable.h"
#include "bench/support/Results.h"

#include <ostream>

namespace bench {

// The table in fixed-width columns: figure, the project's median, the baseline's, their ratio and the
// target; then how the figures grow per 10x entries, and the notes.
void printTable(std::ostream& out, const FigureTable& table, const Results& results);

// The same rows as CSV, values in seconds, bytes or counts.
void writeCsv(std::ostream& out, const FigureTable& table, const Results& results);

} // namespace bench
