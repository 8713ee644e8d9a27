/*
 * Runs small shell commands to check what the child runner reports: exit status, captured output
 * and the time at which a mark is seen.
 */
#include "bench/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace bench {
namespace {

TEST(ChildProcessTest, ReportsTheExitStatusAndRefusesAFailureWhenChecked)
{
    EXPECT_EQ(runChild({"sh", "-c", "exit 3"}).status, 3);
    EXPECT_THROW(runChildChecked({"sh", "-c", "exit 1"}), std::runtime_error);
    EXPECT_THROW(runChild({"/nonexistent/program"}), std::runtime_error);
}

TEST(ChildProcessTest, WritesTheOutputToTheFileGiven)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench-child-output.txt";
    // The text sent to standard error must stay out of the file, so the file holds "one" alone.
    runChildChecked({"sh", "-c", "echo one; echo two >&2"}, file);
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "one\n");
    std::filesystem::remove(file);
}

TEST(ChildProcessTest, NotesWhenTheMarkAppearsBeforeTheEnd)
{
    // The mark comes at once, the end only after the pause.
    const ChildResult result = runChildChecked({"sh", "-c", "echo over; sleep 0.3"}, std::nullopt, "over");
    EXPECT_GE(result.markSeconds, 0);
    EXPECT_LT(result.markSeconds, result.seconds);
    // A mark that does not appear is reported as a negative time, since 0 is a valid one.
    EXPECT_LT(runChildChecked({"sh", "-c", "echo other"}, std::nullopt, "over").markSeconds, 0);
}

} // namespace
} // namespace bench
