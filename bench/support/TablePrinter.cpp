/*
 * Renders a figure table and its results as aligned text or as CSV. Both ways resolve each
 * quantity through the same helpers, so a fixed number, a median time and a median counter are
 * treated alike, and both take their ratios from one function. The text form first turns all rows
 * into strings, since the column widths depend on the longest of them, and then prints growth
 * lines and notes. The CSV form keeps raw values and puts failures in a column of their own.
 */
#include "bench/support/TablePrinter.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace bench {
namespace {

// The pattern must hold exactly one conversion for a double; text beyond 63 characters is cut off.
std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string shown(double value, Unit unit)
{
    switch (unit) {
    case Unit::seconds:
        // The unit follows the size of the value: 0.25 becomes "250.0 ms" and 0.00005 becomes
        // "50.00 us".
        if (value >= 1)
            return format("%.2f s", value);
        if (value >= 1e-3)
            return format("%.1f ms", value * 1e3);
        return format("%.2f us", value * 1e6);
    case Unit::bytes:
        return format("%.1f MiB", value / (1024.0 * 1024.0));
    case Unit::count:
        return format("%.0f", value);
    }
    return {};
}

// Shortens round numbers only, so nothing is lost: 2,000,000 gives "2M", 1,500,000 gives "1500k"
// and 1,234 stays "1234".
std::string sizeText(std::size_t size)
{
    if (size >= 1'000'000 && size % 1'000'000 == 0)
        return std::to_string(size / 1'000'000) + "M";
    if (size >= 1'000 && size % 1'000 == 0)
        return std::to_string(size / 1'000) + "k";
    return std::to_string(size);
}

// A fixed number of zero counts as no quantity at all and leaves its cell blank, which is how a
// row without a baseline is told apart.
bool present(const Quantity& quantity)
{
    return !quantity.measurement.empty() || quantity.fixed != 0;
}

std::optional<double> valueOf(const Quantity& quantity, const Results& results)
{
    if (quantity.measurement.empty())
        return quantity.fixed;
    return quantity.counter.empty() ? results.medianTime(quantity.measurement)
                                    : results.medianCounter(quantity.measurement, quantity.counter);
}

// The value's text, or why there is none.
std::string cell(const Quantity& quantity, const Results& results)
{
    if (!present(quantity))
        return "";
    if (!quantity.measurement.empty()) {
        // An error wins over any times recorded for the same measurement.
        if (const auto error = results.error(quantity.measurement))
            return "failed: " + *error;
    }
    const auto value = valueOf(quantity, results);
    return value ? shown(*value, quantity.unit) : "not run";
}

// Speed divides the baseline by the project, the other kinds divide the project by the baseline.
// With 2 s against 6 s, speed is 3 and slowdown about 0.33. There is no ratio when either value is
// absent or the divisor is not above zero.
std::optional<double> ratioOf(const Row& row, const Results& results)
{
    const auto project = valueOf(row.project, results);
    const auto baseline = present(row.baseline) ? valueOf(row.baseline, results) : std::nullopt;
    if (!project || !baseline || row.ratio == Ratio::none)
        return std::nullopt;
    if (row.ratio == Ratio::speed)
        return *project > 0 ? std::optional<double>(*baseline / *project) : std::nullopt;
    return *baseline > 0 ? std::optional<double>(*project / *baseline) : std::nullopt;
}

std::string ratioText(const Row& row, const Results& results)
{
    const auto ratio = ratioOf(row, results);
    if (!ratio)
        return "";
    switch (row.ratio) {
    case Ratio::slowdown: return format("%.2f", *ratio);
    case Ratio::speed:
    case Ratio::share: return format("%.2fx", *ratio);
    // The quotient is read as seconds per unit of the baseline: 3 s over a count of 1,000 shows as
    // "3.0 ms each".
    case Ratio::per: return shown(*ratio, Unit::seconds) + " each";
    case Ratio::none: break;
    }
    return {};
}

struct Line {
    std::string figure, project, baseline, ratio, target;
};

std::vector<Line> lines(const FigureTable& table, const Results& results)
{
    // The headings are an ordinary first line, so they count towards the column widths too.
    std::vector<Line> lines{{"figure", "project", "baseline", "ratio", "target"}};
    for (const Row& row : table.rows) {
        // A row with a note has no figures to show; the note takes the place of the target.
        if (!row.note.empty()) {
            lines.push_back({row.figure, "-", "", "", row.note});
            continue;
        }
        const std::string baseline = present(row.baseline)
            ? row.baselineName + ": " + cell(row.baseline, results) : std::string();
        lines.push_back({row.figure, cell(row.project, results), baseline, ratioText(row, results), row.target});
    }
    return lines;
}

std::string padded(const std::string& text, std::size_t width)
{
    // Widths count bytes; the table's texts are ASCII.
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Quotes a field only if it holds a comma, a quote or a line break, and doubles the quotes inside:
// say "hi" becomes "say ""hi""".
std::string csvField(const std::string& text)
{
    if (text.find_first_of(",\"\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

// Nine significant digits, or an empty field when there is no value.
std::string number(const std::optional<double>& value)
{
    return value ? format("%.9g", *value) : std::string();
}

} // namespace

void printTable(std::ostream& out, const FigureTable& table, const Results& results)
{
    const std::vector<Line> all = lines(table, results);
    // The target is the last column and needs no width.
    std::size_t widths[4] = {0, 0, 0, 0};
    for (const Line& line : all) {
        widths[0] = std::max(widths[0], line.figure.size());
        widths[1] = std::max(widths[1], line.project.size());
        widths[2] = std::max(widths[2], line.baseline.size());
        widths[3] = std::max(widths[3], line.ratio.size());
    }
    for (const Line& line : all) {
        std::string text = padded(line.figure, widths[0]) + "  " + padded(line.project, widths[1]) + "  " +
                           padded(line.baseline, widths[2]) + "  " + padded(line.ratio, widths[3]) + "  " + line.target;
        // An empty target or ratio would leave padding at the end of the line. For a line of
        // spaces only, the search gives npos, and adding 1 wraps to 0, which erases everything.
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << '\n';
    }

    if (!table.growth.empty())
        out << "\ngrowth with the number of entries (time ratio per 10x; 10 is linear):\n";
    for (const Growth& growth : table.growth) {
        out << "  " << growth.figure << ':';
        double previous = -1; // the time at the size before, when there is one
        // The sizes, measurements and skip reasons are parallel lists: index i must be valid in
        // measurements for each size, and in skipped wherever the measurement's name is empty.
        for (std::size_t i = 0; i < growth.sizes.size(); ++i) {
            out << (i ? ", " : " ") << sizeText(growth.sizes[i]) << ' ';
            if (growth.measurements[i].empty()) {
                out << growth.skipped[i];
                // Forgetting the time keeps the next size from being compared across the gap,
                // which would no longer be one step.
                previous = -1;
                continue;
            }
            if (const auto error = results.error(growth.measurements[i])) {
                out << "failed: " << *error;
                previous = -1;
                continue;
            }
            const auto time = results.medianTime(growth.measurements[i]);
            out << (time ? shown(*time, Unit::seconds) : std::string("not run"));
            // A time of 0.02 s followed by 0.25 s prints "250.0 ms (x12.5)".
            if (time && previous > 0)
                out << format(" (x%.1f)", *time / previous);
            previous = time.value_or(-1);
        }
        out << '\n';
    }
    if (!table.notes.empty())
        out << '\n';
    for (const std::string& note : table.notes)
        out << "note: " << note << '\n';
}

void writeCsv(std::ostream& out, const FigureTable& table, const Results& results)
{
    out << "figure,project,unit,baseline_name,baseline,ratio,target,failure\n";
    for (const Row& row : table.rows) {
        std::string failure = row.note;
        // An error replaces the row's note, and the baseline's error replaces the project's, so
        // one message at most is written.
        for (const Quantity* quantity : {&row.project, &row.baseline}) {
            if (const auto error = quantity->measurement.empty() ? std::nullopt : results.error(quantity->measurement))
                failure = *error;
        }
        const char* unit = row.project.unit == Unit::seconds ? "s" : row.project.unit == Unit::bytes ? "bytes" : "count";
        // A row with a note leaves its project value empty. Unlike in the text table, a failed
        // measurement that still has times keeps its number here, next to the failure.
        out << csvField(row.figure) << ',' << number(row.note.empty() ? valueOf(row.project, results) : std::nullopt)
            << ',' << unit << ',' << csvField(row.baselineName) << ','
            << number(present(row.baseline) ? valueOf(row.baseline, results) : std::nullopt) << ','
            << number(ratioOf(row, results)) << ',' << csvField(row.target) << ',' << csvField(failure) << '\n';
    }
    for (const Growth& growth : table.growth) {
        for (std::size_t i = 0; i < growth.sizes.size(); ++i) {
            const std::string& measurement = growth.measurements[i];
            const auto time = measurement.empty() ? std::nullopt : results.medianTime(measurement);
            // The commas after the unit leave baseline name, baseline, ratio and target empty, so
            // growth rows have the same eight columns as the others.
            out << csvField(growth.figure + " at " + sizeText(growth.sizes[i]) + " entries") << ',' << number(time)
                << ",s,,,,," << csvField(measurement.empty() ? growth.skipped[i] : results.error(measurement).value_or(""))
                << '\n';
        }
    }
}

} // namespace bench
