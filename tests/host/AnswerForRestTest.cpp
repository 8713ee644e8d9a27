/*
 * Runs kivexp on small scripts and checks its output, and the files left on the phone and the PC,
 * for one answer that covers the rest of a command. The fixtures lay out files on both sides so
 * that some names collide. Each test puts the dialog answers in the script ahead of the drop or
 * ReadFile that raises the questions. Drops onto the phone come first, then copies to the PC, and
 * last the command-line flags that set OptionMask bits.
 */
#include "HostFixture.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <fcntl.h>
#include <sys/stat.h>

namespace host::test {
namespace {

// 9 November 2004 11:33:20 UTC and 4 January 2011 03:20:00 UTC: older and newer than the phone's files
// (kEntryTime, May 2007).
constexpr std::int64_t kOlder = 1'100'000'000;
constexpr std::int64_t kNewer = 1'294'111'200;

// A drop of twenty PC files on a directory that holds three of them, with OptionMask's 0x4000 (kivexp's
// --answer-for-rest): one answer for the rest of the drop.
class AnswerForRestTest : public HostTest {
protected:
    void SetUp() override
    {
        phoneDirectory("nv");
        for (const char* name : kConflicts)
            phoneFile(std::string("nv/") + name, "old");
        for (int n = 1; n <= 20; ++n) {
            const std::string name = fileName(n);
            pcFile("in/" + name, "new " + name);
            // f08.bin alone gets the older time, so "Only if newer" has one conflict to keep and
            // two, f03.bin and f15.bin, to replace.
            setPcTime("in/" + name, n == 8 ? kOlder : kNewer);
        }
    }

    static std::string fileName(int n)
    {
        // Pads to two digits so that the names match kConflicts: 3 gives f03.bin, 15 gives
        // f15.bin.
        return (n < 10 ? "f0" : "f") + std::to_string(n) + ".bin";
    }

    void setPcTime(const std::string& relative, std::int64_t seconds) const
    {
        // utimensat takes the access time first and the modification time second; both get the
        // same whole second. A failed ASSERT here returns from this helper alone, and SetUp goes
        // on with the next file.
        const ::timespec times[2] = {{static_cast<std::time_t>(seconds), 0}, {static_cast<std::time_t>(seconds), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (pc / relative).c_str(), times, 0), 0);
    }

    static std::string dropLine()
    {
        // Ascending order matters: f01 and f02 go before the first conflict, and new files lie
        // between the conflicts and after the last.
        std::string line = "drop list -";
        for (int n = 1; n <= 20; ++n)
            line += " C:\\in\\" + fileName(n);
        return line + "\n";
    }

    static constexpr const char* kConflicts[] = {"f03.bin", "f08.bin", "f15.bin"};
};

TEST_F(AnswerForRestTest, OneTickedAnswerDecidesEveryLaterConflictAndANoSkipsOnlyItsFile)
{
    // 254 is the dialog's check box, so it is clicked before the button that gives the answer.
    const std::string tickedYes = "dialog 295\n  click 254\n  click \"YES\"\nend\n";
    const std::string tickedNo = "dialog 295\n  click 254\n  click \"NO\"\nend\n";
    const std::string plainNo = "dialog 295\n  click \"NO\"\nend\n";
    const std::string tickedNewer = "dialog 295\n  click 254\n  click \"Only if newer\"\nend\n";
    struct Case {
        const char* name;
        const char* optionMask; // 0x001 lets "\" separate the dropped names
        std::string answers;
        int questions;
        std::vector<std::string> replaced; // of the three conflicts
        int written;                       // files of the twenty on the phone afterwards
    };
    // 0x5001 adds 0x1000, the bit --keep-dates sets, because "Only if newer" is disabled without
    // it. 0x1001 leaves out 0x4000, and the question is then dialog 285 instead of 295.
    const Case cases[] = {
        {"ticked YES replaces them all", "0x4001", tickedYes, 1, {"f03.bin", "f08.bin", "f15.bin"}, 20},
        {"ticked NO keeps them all", "0x4001", tickedNo, 1, {}, 20},
        {"each NO skips its file only", "0x4001", plainNo + plainNo + plainNo, 3, {}, 20},
        {"only if newer: f08 is older", "0x5001", tickedNewer, 1,
            {"f03.bin", "f15.bin"}, 20},
        // The control's own question: a NO stops the drop there, after f01 and f02.
        {"bit clear", "0x1001", "dialog 285\n  click \"NO\"\nend\n", 1, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh directory, the files written by one case would be conflicts in the next:
        // after the first case all twenty names are there.
        std::filesystem::remove_all(phone / "nv");
        std::filesystem::create_directories(phone / "nv");
        for (const char* name : kConflicts) {
            std::ofstream(phone / "nv" / name, std::ios::binary) << "old";
        }
        const KivexpRun result =
            run("OptionMask = " + std::string(c.optionMask) + "\nselect-dir nv\n" + c.answers + dropLine() + "shown\n");
        EXPECT_EQ(result.err, "");
        std::size_t questions = 0;
        // Matches 285 and 295 alike, at the start of a line. The ++at steps past the match just
        // found; without it find would return the same place forever.
        for (std::size_t at = 0; (at = result.out.find("\ndialog 2", at)) != std::string::npos; ++at)
            ++questions;
        EXPECT_EQ(questions, static_cast<std::size_t>(c.questions)) << result.out;
        // Conflicts count whether replaced or kept, as they were there before the drop. With the
        // bit clear, f01 and f02 plus f03, f08 and f15 make 5.
        int written = 0;
        for (int n = 1; n <= 20; ++n)
            written += phoneBytes("nv/" + fileName(n)) != "<missing>" ? 1 : 0;
        EXPECT_EQ(written, c.written);
        for (const char* name : kConflicts) {
            // The contents tell the two sides apart: a replaced f03.bin reads "new f03.bin", a
            // kept one "old".
            const bool replaced = std::find(c.replaced.begin(), c.replaced.end(), name) != c.replaced.end();
            EXPECT_EQ(phoneBytes(std::string("nv/") + name), replaced ? std::string("new ") + name : "old") << name;
        }
    }
}

TEST_F(AnswerForRestTest, TheQuestionNamesBothFilesAndGreysOnlyIfNewerWithoutKeptDates)
{
    // 0x4001 lacks 0x1000, which greys "Only if newer". YES still replaces the phone's file
    // although the PC's is older. The sizes are those of "old" (3) and "new f08.bin" (11).
    const KivexpRun result = run(R"(OptionMask = 0x4001
select-dir nv
dialog 295
  click 254
  click "YES"
end
drop list - C:\in\f08.bin
shown
)");
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find(R"(dialog 295 "Select Save Location and File" -> OK
  256 icon warning
  255 static "nv/f08.bin already exists (3 bytes, Thu May 24 09:46:40 2007). Replace it with the new file (11 bytes, Tue Nov 09 11:33:20 2004)?"
  254 check box "Do the same for the rest of this command" checked focused
  1 button "&YES"
  2 button "&NO"
  257 button "Only if newer" disabled
)"), std::string::npos) << result.out;
    EXPECT_EQ(phoneBytes("nv/f08.bin"), "new f08.bin");
}

} // namespace
} // namespace host::test

namespace host::test {
namespace {

// Copy from Phone of three files onto a PC that holds two of them.
class CopyAnswerForRestTest : public HostTest {
protected:
    // b.bin is missing on the PC, so it is copied without a question between the two conflicts,
    // even after a ticked NO.
    void SetUp() override
    {
        phoneDirectory("nv");
        for (const char* name : {"a.bin", "b.bin", "c.bin"})
            phoneFile(std::string("nv/") + name, std::string("phone ") + name);
        pcFile("a.bin", "pc a");
        pcFile("c.bin", "pc c");
    }

    static std::string destination(const char* name)
    {
        return std::string("dialog 136\n  type 1030 \"C:\\") + name + "\"\n  ok\nend\n";
    }
};

TEST_F(CopyAnswerForRestTest, ATickedNoKeepsEveryLaterPcFileOfTheCommandAndTheNextCommandAsksAgain)
{
    // The first ReadFile has one 295 answer for two conflicts, so a question about c.bin there
    // would find none. The second command has its own YES; had the NO carried over, c.bin would
    // still hold "pc c".
    const KivexpRun result = run("OptionMask = 0x4000\nselect-dir nv\nselect a.bin b.bin c.bin\n" +
                                 destination("a.bin") + "dialog 295\n  click 254\n  click \"NO\"\nend\n" +
                                 destination("b.bin") + destination("c.bin") + "ReadFile\n" +
                                 // The next command asks again.
                                 "select c.bin\n" + destination("c.bin") + "dialog 295\n  click \"YES\"\nend\n" +
                                 "ReadFile\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(pcBytes("a.bin"), "pc a");
    EXPECT_EQ(pcBytes("b.bin"), "phone b.bin");
    EXPECT_EQ(pcBytes("c.bin"), "phone c.bin");
}

} // namespace
} // namespace host::test

namespace host::test {
namespace {

class OptionFlagsTest : public HostTest {};

TEST_F(OptionFlagsTest, EachFlagSetsItsOptionMaskBitBeforeTheScriptRuns)
{
    struct Case {
        std::vector<std::string> options;
        const char* printed;
    };
    // Printed in decimal: 4096 is 0x1000, 16384 is 0x4000, and both flags together give their sum,
    // 20480. The script just reads the property, so the value comes from the options.
    const Case cases[] = {
        {{}, "OptionMask -> 0\n"},
        {{"--keep-dates"}, "OptionMask -> 4096\n"},
        {{"--answer-for-rest"}, "OptionMask -> 16384\n"},
        {{"--keep-dates", "--answer-for-rest"}, "OptionMask -> 20480\n"},
    };
    for (const Case& c : cases) {
        const KivexpRun result = run("OptionMask\n", c.options);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, c.printed) << ::testing::PrintToString(c.options);
    }
}

} // namespace
} // namespace host::test
