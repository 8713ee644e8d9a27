/*
 * Checks the text table, the growth section and the CSV against fixed expected output, and the
 * medians beneath them. twoAgainstOne supplies the measurements and a table of rows refers to them
 * by name. The printer looks the names up, works out the ratios and puts a failure or a note where
 * a number is absent.
 */
#include "bench/support/TablePrinter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace bench {
namespace {

// Medians of 2 s for the project and 1 s for the baseline: each ratio kind must read the way its target
// is written, or the table tells the opposite of what was measured.
Results twoAgainstOne()
{
    Results results;
    for (const double seconds : {2.5, 2.0, 1.5})
        results.addTime("project", seconds);
    for (const double seconds : {1.0, 1.0})
        results.addTime("baseline", seconds);
    // Against the 64 MiB of the memory row this gives 96 / 64 = 1.5.
    results.addCounter("project", "memory", 96.0 * 1024 * 1024);
    // This name gets an error and no time, so its row must show the reason in place of a median.
    results.addError("broken", "the phone refused big/x");
    return results;
}

std::string printed(const FigureTable& table)
{
    std::ostringstream out;
    printTable(out, table, twoAgainstOne());
    return out.str();
}

TEST(TablePrinterTest, EachRatioKindReadsAsItsTarget)
{
    FigureTable table;
    // Both time rows use the same 2 s and 1 s. Slowdown divides project by baseline, 2 / 1 = 2.00;
    // speed divides the other way, 1 / 2 = 0.50x. Per spreads 2 s over 4 items, 500 ms each. The
    // name "never" has neither time nor error, which prints as not run.
    table.rows = {
        {"slower", Quantity::time("project"), Quantity::time("baseline"), "base", Ratio::slowdown, "<= 1.1", {}},
        {"speed", Quantity::time("project"), Quantity::time("baseline"), "cp", Ratio::speed, ">= 0.5x", {}},
        {"memory", Quantity::counted("project", "memory", Unit::bytes), Quantity::number(64.0 * 1024 * 1024, Unit::bytes),
         "file", Ratio::share, "<= 64 MiB", {}},
        {"each", Quantity::time("project"), Quantity::number(4, Unit::count), "items", Ratio::per, "", {}},
        {"broken", Quantity::time("broken"), Quantity::time("baseline"), "base", Ratio::slowdown, "<= 3", {}},
        {"absent", Quantity::time("never"), {}, {}, Ratio::none, "", {}},
        {"later", {}, {}, {}, Ratio::none, "", "not measured yet"},
    };
    EXPECT_EQ(printed(table),
              "figure  project                          baseline        ratio          target\n"
              "slower  2.00 s                           base: 1.00 s    2.00           <= 1.1\n"
              "speed   2.00 s                           cp: 1.00 s      0.50x          >= 0.5x\n"
              "memory  96.0 MiB                         file: 64.0 MiB  1.50x          <= 64 MiB\n"
              "each    2.00 s                           items: 4        500.0 ms each\n"
              "broken  failed: the phone refused big/x  base: 1.00 s                   <= 3\n"
              "absent  not run\n"
              "later   -                                                               not measured yet\n");
}

TEST(TablePrinterTest, GrowthShowsTheRatioPerTenfoldAndWhyASizeWasNotRun)
{
    FigureTable table;
    // In walk, 10k took 2.00 s against 1.00 s at 1k, hence x2.0. In broken, the last size has a
    // time but no ratio, because the size before it failed. An empty measurement name prints its
    // note instead.
    table.growth = {
        {"walk", {1'000, 10'000, 100'000}, {"baseline", "project", ""}, {"", "", "not run: predicted 200.0 s"}},
        {"broken", {10, 100, 1000}, {"baseline", "broken", "project"}, {"", "", ""}},
    };
    EXPECT_EQ(printed(table),
              "figure  project  baseline  ratio  target\n"
              "\n"
              "growth with the number of entries (time ratio per 10x; 10 is linear):\n"
              "  walk: 1k 1.00 s, 10k 2.00 s (x2.0), 100k not run: predicted 200.0 s\n"
              "  broken: 10 1.00 s, 100 failed: the phone refused big/x, 1k 2.00 s\n");
}

TEST(TablePrinterTest, CsvKeepsTheNumbersAndQuotesTexts)
{
    FigureTable table;
    table.rows = {
        {"copy, phone -> PC", Quantity::time("project"), Quantity::time("baseline"), "cp", Ratio::speed, ">= 0.5x", {}},
        {"broken", Quantity::time("broken"), {}, {}, Ratio::none, "", {}},
    };
    std::ostringstream out;
    writeCsv(out, table, twoAgainstOne());
    // The comma in the first name forces quotes around it. Ratios are plain numbers here, 1 / 2 =
    // 0.5, and absent values leave empty fields, so the columns stay in place.
    EXPECT_EQ(out.str(),
              "figure,project,unit,baseline_name,baseline,ratio,target,failure\n"
              "\"copy, phone -> PC\",2,s,cp,1,0.5,>= 0.5x,\n"
              "broken,,s,,,,,the phone refused big/x\n");
}

TEST(ResultsTest, MediansOfOddAndEvenRunCounts)
{
    struct Case {
        std::vector<double> runs;
        std::optional<double> median;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{3}, 3},
        {{5, 1, 3}, 3},
        {{4, 1, 3, 2}, 2.5}, // the mean of the two middle runs
    };
    for (const Case& c : cases) {
        Results results;
        for (const double run : c.runs)
            results.addTime("m", run);
        // No runs give an empty optional and not 0, and the runs need not arrive sorted: 5, 1, 3
        // gives 3.
        EXPECT_EQ(results.medianTime("m"), c.median) << c.runs.size() << " runs";
    }
}

} // namespace
} // namespace bench
