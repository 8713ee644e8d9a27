#include "HostFixture.h"

#include <string>

namespace host::test {
namespace {

// The phone moves a throttled file in chunks of 64 KiB and the bar moves every 500 ms: ten chunks in a
// second, so a press asked for at the first chunk lands at the bar's first step, half way through.
constexpr std::size_t kChunk = 65'536;
constexpr std::size_t kBigSize = 10 * kChunk;
constexpr const char* kThrottle = "655360";

// The wait dialogs' Cancel (OptionMask bit 0x2000, kivexp's --cancel), pressed over a throttled phone in
// a host folder.
class CancelTest : public HostTest {
protected:
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneFile("nv/big.bin", std::string(kBigSize, 'p'));
    }
};

struct CopyCase {
    const char* name;
    std::uint32_t pressAt; // where the phone holds the transfer until the bar has seen it
    bool pcFileExists;
};

// A cancelled copy leaves the PC path as it was: an old file keeps its bytes, and no new file appears.
// No box is shown, and the command says what it did not copy.
TEST_F(CancelTest, ACancelledCopyLeavesThePcFileAsItWas)
{
    const CopyCase cases[] = {
        {"new file at 10%", kBigSize / 10, false},
        {"old file at 10%", kBigSize / 10, true},
        {"new file at 90%", kBigSize / 10 * 9, false},
        {"old file at 90%", kBigSize / 10 * 9, true},
    };
    for (const CopyCase& c : cases) {
        std::filesystem::remove(pc / "big.bin");
        if (c.pcFileExists)
            pcFile("big.bin", "the old copy");
        const std::string overwrite = c.pcFileExists ? "dialog \"Select Save Location and File\"\n  click \"YES\"\nend\n" : "";
        const KivexpRun result = run("ShowXferProgBar = TRUE\nselect-dir nv\nselect big.bin\ndialog 136\n"
                                     "  type 1030 \"C:\\big.bin\"\n  ok\nend\n" + overwrite +
                                         "cancel-wait " + std::to_string(c.pressAt) + "\nReadFile\nboxes\nwaits\nevents\n",
            {"--throttle", kThrottle, "--chunk", "4096", "--hold-at", std::to_string(c.pressAt), "--cancel"});
        EXPECT_EQ(result.err, "") << c.name;
        EXPECT_EQ(result.status, 0) << c.name;
        EXPECT_NE(result.out.find("ReadFile -> FALSE\n"), std::string::npos) << c.name << "\n" << result.out;
        EXPECT_NE(result.out.find("268 position " + std::to_string(c.pressAt) + "\n"), std::string::npos)
            << c.name << "\n" << result.out;
        EXPECT_EQ(result.out.find("message box \""), std::string::npos) << c.name << "\n" << result.out;
        EXPECT_NE(result.out.find(
                      "DebugMessage Copy from phone cancelled: 0 of 1 files copied; not copied: big.bin.\n"),
            std::string::npos)
            << c.name << "\n" << result.out;
        EXPECT_EQ(pcBytes("big.bin"), c.pcFileExists ? "the old copy" : "<missing>") << c.name;
    }
}

// Five files of ten chunks each; the press comes half way through the third (the bar's first step). The
// two before it are copied whole, the third and the two after it are not, and nothing more is asked.
TEST_F(CancelTest, AMultiFileCopyStopsAtTheFileCancelled)
{
    const std::string names[] = {"a.bin", "b.bin", "c.bin", "d.bin", "e.bin"};
    std::string script = "ShowXferProgBar = TRUE\nselect-dir nv\n";
    for (const std::string& name : names)
        phoneFile("nv/" + name, std::string(kBigSize, name[0]));
    // Only the first three are answered: a question for d.bin would be a failure of the run.
    for (const std::string& name : {names[0], names[1], names[2]})
        script += "dialog 136\n  type 1030 \"C:\\" + name + "\"\n  ok\nend\n";
    script += "cancel-wait 1 3\nselect a.bin b.bin c.bin d.bin e.bin\nReadFile\nboxes\nevents\n";
    const KivexpRun result = run(script, {"--throttle", kThrottle, "--cancel"});
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("ReadFile -> FALSE\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("message box \""), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("DebugMessage Copy from phone cancelled: 2 of 5 files copied; not copied: c.bin, "
                              "d.bin, e.bin.\n"),
        std::string::npos)
        << result.out;
    EXPECT_EQ(pcBytes("a.bin"), std::string(kBigSize, 'a'));
    EXPECT_EQ(pcBytes("b.bin"), std::string(kBigSize, 'b'));
    for (const char* notCopied : {"c.bin", "d.bin", "e.bin"})
        EXPECT_EQ(pcBytes(notCopied), "<missing>") << notCopied;
}

// With the bit clear the wait dialog has no Cancel, and a click where it would be is lost as before.
TEST_F(CancelTest, WithoutTheBitTheWaitDialogHasNoCancel)
{
    const KivexpRun result = run(R"(ShowXferProgBar = TRUE
select-dir nv
select big.bin
dialog 136
  type 1030 "C:\big.bin"
  ok
end
cancel-wait 0
ReadFile
waits
)", {"--throttle", "6553600"});
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("ReadFile -> TRUE\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("window 296"), std::string::npos) << result.out;
    EXPECT_EQ(pcBytes("big.bin"), std::string(kBigSize, 'p'));
}

} // namespace
} // namespace host::test
