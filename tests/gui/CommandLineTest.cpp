// kivexp-gui's command line: kivexp's phone and host options, and a clear refusal of the script ones.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// Runs the built window program through a shell, once for each argument string, and checks its
// exit status and part of what it prints. runWindow() gathers both output streams into one text
// for the table test to search. Help must end with 0, a refusal with 2.
struct WindowRun {
    int status;
    std::string output;
};

WindowRun runWindow(const std::string& arguments)
{
    // Only the program's path is quoted: the shell splits the arguments, so one row can hold
    // several options.
    const std::string command = std::string("'") + KIVEXP_GUI + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    WindowRun run{-1, {}};
    if (!pipe)
        return run;
    char buffer[512];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, got);
    const int status = ::pclose(pipe);
    // A shell ended by a signal has no exit status; -1 matches no row, so the case fails.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CommandLineTest, TheWindowTakesTheHostsOptionsAndRefusesWhatItCannotUse)
{
    struct Case {
        const char* arguments;
        int status;
        const char* said;
    } cases[] = {
        {"--help", 0, "  --phone-dir DIR     the phone's file system kept in the host folder DIR"},
        {"--script run.kiv", 2, "kivexp-gui: unknown option \"--script\""},
        {"--no-start", 2, "kivexp-gui: unknown option \"--no-start\""},
        {"--throttle fast", 2, "kivexp-gui: --throttle takes a number, not \"fast\""},
        {"--phone-dir", 2, "kivexp-gui: --phone-dir needs a value"},
        {"--module /nonexistent/KIVExpCtrl.ocx --registry /nonexistent/dir/registry", 2, "kivexp-gui: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const WindowRun run = runWindow(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    }
}

} // namespace
