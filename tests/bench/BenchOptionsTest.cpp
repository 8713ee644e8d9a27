/*
 * Checks how the benchmark's command line turns into options: the values it accepts, the defaults
 * when nothing is given, and the exact message of the UsageError for what it refuses.
 */
#include "bench/support/BenchOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace bench {
namespace {

BenchOptions parse(std::vector<const char*> words)
{
    // Takes the place of argv[0], which by convention is the program's name, so the first real
    // word is at index 1.
    words.insert(words.begin(), "kiv-bench");
    return parseBenchOptions(static_cast<int>(words.size()), words.data());
}

TEST(BenchOptionsTest, TakesSizeDataCsvAndOneGroup)
{
    const BenchOptions options =
        parse({"--size", "small", "--data", "/tmp/d", "--csv", "t.csv", "--only", "call log"});
    EXPECT_EQ(options.size, Size::small);
    EXPECT_EQ(options.dataFolder, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(options.csvFile, std::filesystem::path("t.csv"));
    EXPECT_EQ(options.onlyFigures, "call log");
    EXPECT_FALSE(parse({}).onlyFigures);
    EXPECT_EQ(parse({}).size, Size::full);
    EXPECT_FALSE(parse({}).dataFolder);
}

TEST(BenchOptionsTest, RefusesWhatItDoesNotTakeWithTheReason)
{
    struct Case {
        std::vector<const char*> words;
        const char* message;
    };
    const Case cases[] = {
        {{"--size", "huge"}, "--size is small or full, not huge"},
        {{"--size"}, "--size needs a value"},
        {{"--data"}, "--data needs a value"},
        {{"--only"}, "--only needs a value"},
        {{"--fast"}, "unknown argument: --fast"},
    };
    for (const Case& c : cases) {
        try {
            // An argument that is accepted gets to the ADD_FAILURE; an exception of another type
            // is not caught here and fails the test in gtest.
            parse(c.words);
            ADD_FAILURE() << "taken: " << c.message;
        } catch (const UsageError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

} // namespace
} // namespace bench
