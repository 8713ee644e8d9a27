/*
 * Checks what kivexp's command line options change in the simulated phone: missing or reduced file
 * systems, injected faults, throttled transfers and a limited call log. Each test passes options
 * beside a script and compares the exit status, the output and the files left on either side. Some
 * tests run one script under several options, so the differences come from the option alone.
 */
#include "HostFixture.h"

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace host::test {
namespace {

class PhoneOptionsTest : public HostTest {
protected:
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneFile("nv/data.bin", "phone bytes");
        // Large enough for a throttled copy to last over a second and for a broken write to be
        // told from a whole file.
        phoneFile("nv/big.bin", std::string(60'000, 'x'));
    }
};

TEST_F(PhoneOptionsTest, APhoneWithoutTheAlternateFileSystemCannotBeStarted)
{
    // The phone is already started once before the script runs. That start puts the message on
    // standard error, and the script's own StartupEx only prints FALSE; neither makes the exit
    // status nonzero.
    const KivexpRun result = run("tree\nStartupEx phone\n", {"--no-alternate"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "--- tree\nStartupEx -> FALSE\n");
    EXPECT_EQ(result.err, "kivexp: StartupEx answered FALSE: the control cannot use this phone, and the views stay empty\n");
}

// A host that explores all the same finds the views empty: no tree, no list, not even its headings.
TEST_F(PhoneOptionsTest, ExploreAfterTheFailedStartupShowsNothingAndSaysWhy)
{
    const KivexpRun result = run(R"(StartupEx phone
PhoneReady = TRUE
PhoneLocked = TRUE
Explore ""
events
tree
list
header Name
)", {"--no-start", "--no-alternate"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, R"(StartupEx -> FALSE
--- events
AllowedOperations 0x43
AllowedOperations 0x43
DebugMessage Explore needs a successful StartupEx; nothing was explored.
--- tree
--- list: 0 rows, details

)");
    EXPECT_EQ(result.err, "kivexp: <dir>/script.kiv: line 8: the list has no column \"Name\"\n");
}

TEST_F(PhoneOptionsTest, AFileSystemThatIsNotExtendedShowsNeitherModesNorLinkCounts)
{
    // The accessed and status change columns go as well, leaving the four that need no extended
    // information.
    const KivexpRun result = run("select-dir nv\nlist\n", {"--not-extended"});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, R"(--- list: 2 rows, details
  Name      Size         Type  Modified                  Attributes
  big.bin   60000 bytes  File  Thu May 24 09:46:40 2007  UAC
  data.bin  11 bytes     File  Thu May 24 09:46:40 2007  UAC
)");
}

// ReadFile answers TRUE whatever happened to the copies; the box tells what went wrong.
TEST_F(PhoneOptionsTest, AFaultGivenOnTheCommandLineFailsTheCallItNames)
{
    // The box shows 0x80042002 as error code 2, while the call log keeps the full value. The
    // failed copy leaves no file on the PC.
    const KivexpRun result = run(R"(select-dir nv
select data.bin
dialog 136
  type 1030 "C:\copy.bin"
  ok
end
box OK
ReadFile
boxes
calls ReadFile
)", {"--fail", "ReadFile path=nv/data.bin hresult=0x80042002"});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, R"(ReadFile -> TRUE
--- message boxes
message box "HARL KIV Explorer" error OK: An error occurred while trying to read the file 'nv/data.bin' from the phone.\n\nError Code: (2) : Unknown Error -> OK
--- calls
fs14.ReadFile("nv/data.bin") -> 0x80042002
)");
    EXPECT_EQ(pcBytes("copy.bin"), "<missing>");
}

// The throttle makes the transfer take its time; the wait dialog's progress bar follows it.
TEST_F(PhoneOptionsTest, AThrottledTransferTakesItsTimeWithTheProgressBarShown)
{
    const auto start = std::chrono::steady_clock::now();
    const KivexpRun result = run(R"(ShowXferProgBar = TRUE
select-dir nv
select big.bin
dialog 136
  type 1030 "C:\big.bin"
  ok
end
ReadFile
waits
)", {"--throttle", "40000"});
    // 60000 bytes at 40000 a second take about 1.5 seconds; the bound leaves 100 ms of slack.
    // Starting the process can only lengthen the measured time.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1400));
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("window 246 \"HARL KIV Explorer\": 268 range 0..60000\n"), std::string::npos) << result.out;
    // Positions in between depend on timing, so only the range and the end are checked: the bar
    // must reach 60000 just before the window closes.
    EXPECT_NE(result.out.find("window 246 \"HARL KIV Explorer\": 268 position 60000\nwindow 246 \"HARL KIV Explorer\" closed\n"),
        std::string::npos) << result.out;
    EXPECT_EQ(pcBytes("big.bin"), std::string(60'000, 'x'));
}

} // namespace
} // namespace host::test

namespace host::test {
namespace {

// Inherits the phone with the 60000-byte nv/big.bin, which the write below replaces.
class TransferFaultOptionTest : public PhoneOptionsTest {};

// A write that breaks part way leaves the phone's file as the fault says: the old one whole, or the bytes
// that arrived; either way the person is told the write failed.
TEST_F(TransferFaultOptionTest, AWriteBrokenPartWayKeepsWhatTheFaultSays)
{
    pcFile("new.bin", "new bytes new bytes");
    const std::string script = R"(select-dir nv
dialog "Write File to Phone"
  type "Local File:" "C:\new.bin"
  type "Phone Path:" "/nv/big.bin"
  ok
end
box OK
NewFile
)";
    // With bytes=5 the partial case leaves the first five bytes of "new bytes new bytes", which
    // are "new b".
    for (const auto& [keep, expected] : {std::pair<std::string, std::string>{"keep=old", std::string(60'000, 'x')},
             std::pair<std::string, std::string>{"keep=partial", "new b"}}) {
        const KivexpRun result =
            run(script, {"--fail", "WriteFile path=nv/big.bin action=break bytes=5 hresult=0x80042065 " + keep});
        EXPECT_EQ(result.err, "") << keep;
        EXPECT_EQ(result.status, 0) << keep;
        EXPECT_EQ(phoneBytes("nv/big.bin"), expected) << keep;
        // Puts the old contents back, so that a round does not start from what the one before it
        // left.
        phoneFile("nv/big.bin", std::string(60'000, 'x'));
    }
}

TEST_F(TransferFaultOptionTest, AnUnknownActionOrKeepIsAnErrorThatListsTheKeys)
{
    // A bad option ends with status 2, unlike a failing script, which ends with 1.
    for (const std::string fault : {"ReadFile action=explode", "WriteFile keep=some"}) {
        const KivexpRun result = runWith({"--fail", fault});
        EXPECT_EQ(result.status, 2) << fault;
        EXPECT_NE(result.err.find("is not part of a fault: path=P, object=O, after=N, always, hresult=H, "
                                  "action=fail|proceed|break|disconnect, delay=MS, bytes=N, keep=old|partial"),
            std::string::npos)
            << result.err;
    }
}

// A limited log keeps the latest calls of the dump's span; the dump says how many went before them, and
// the next span starts with none dropped.
TEST_F(PhoneOptionsTest, TheCallLogLimitKeepsTheLatestCallsAndTheDumpCountsTheOthers)
{
    // The first dump covers the calls of Explore and the second those of GetListState. A limit of
    // 0 keeps them all, which gives the full list to compare with.
    const std::string script = "Explore \"\"\ncalls\nGetListState\ncalls\n";
    const KivexpRun whole = run(script, {"--call-log", "0"});
    const KivexpRun limited = run(script, {"--call-log", "3"});
    ASSERT_EQ(whole.status, 0);
    ASSERT_EQ(limited.status, 0);

    // GetListState logs no phone call, so the second dump is a bare heading, and it must not
    // repeat the dropped count.
    const std::string tail = "GetListState -> 1\n--- calls\n";
    ASSERT_TRUE(whole.out.ends_with(tail));
    std::vector<std::string> calls;
    std::istringstream lines(whole.out.substr(0, whole.out.size() - tail.size()));
    for (std::string line; std::getline(lines, line);)
        if (line != "--- calls")
            calls.push_back(line);
    // With fewer than three calls the unsigned subtractions below would wrap around, and with
    // exactly three nothing would be dropped.
    ASSERT_GT(calls.size(), 3u);
    const std::string kept = calls[calls.size() - 3] + "\n" + calls[calls.size() - 2] + "\n" + calls.back() + "\n";
    // With 10 calls in the full log, the limited one reports 7 dropped and lists the 8th, 9th and
    // 10th.
    EXPECT_EQ(limited.out, "--- calls\n(" + std::to_string(calls.size() - 3) +
                               " earlier calls dropped: the log keeps the latest)\n" + kept + tail);
}

} // namespace
} // namespace host::test
