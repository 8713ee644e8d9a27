#include "HostFixture.h"

#include <ctime>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>

namespace host::test {
namespace {

// 6 January 1980 00:00:00 UTC: the phone's times count from it (the runs are in UTC).
constexpr std::int64_t kPhoneEpoch = 315'964'800;
// 9 November 2004 11:33:20 UTC: the PC files' own modification time.
constexpr std::int64_t kPcTime = 1'100'000'000;

// Copies with OptionMask's keep-dates bit (kivexp's --keep-dates) and without it, over a phone in a host
// folder. The times are compared to the second.
class KeepDatesTest : public HostTest {
protected:
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneFile("nv/data.bin", "phone bytes");
        phoneItem("nv/item.dat", "item bytes");
        pcFile("x.txt", "pc bytes");
        pcFile("old.txt", "pc old");
        pcFile("photos/Trip/one.jpg", "one");
        pcFile("photos/Trip/two.jpg", "two");
        setPcTime("x.txt", kPcTime);
        setPcTime("photos/Trip/one.jpg", kPcTime);
        setPcTime("photos/Trip/two.jpg", kPcTime + 61);
        // 5 July 1979: before anything the phone can hold.
        setPcTime("old.txt", 300'000'000);
    }

    void setPcTime(const std::string& relative, std::int64_t seconds) const
    {
        const ::timespec times[2] = {{static_cast<std::time_t>(seconds), 0}, {static_cast<std::time_t>(seconds), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (pc / relative).c_str(), times, 0), 0);
    }

    std::int64_t pcTime(const std::string& relative) const
    {
        struct ::stat status {};
        if (::stat((pc / relative).c_str(), &status) != 0)
            return -1;
        return status.st_mtim.tv_sec;
    }

    // The phone time of the `phone-entry` dump of `path` in a run's output, -1 when it has none.
    static std::int64_t phoneTimeOf(const std::string& out, const std::string& path)
    {
        const std::size_t entry = out.find("--- phone entry " + path + "\n");
        const std::string label = "phone time ";
        const std::size_t at = entry == std::string::npos ? entry : out.find(label, entry);
        if (at == std::string::npos)
            return -1;
        return std::stoll(out.substr(at + label.size()));
    }
};

// Copy from Phone of nv/data.bin to C:\copy.bin, saying YES to the overwrite question when `replacing`.
std::string copyScript(bool replacing)
{
    return std::string(R"(select-dir nv
select data.bin
dialog 136
  type 1030 "C:\copy.bin"
  ok
end
)") + (replacing ? "dialog 285\n  click \"YES\"\nend\n" : "") + "context list \"Copy from Phone...\"\n";
}

TEST_F(KeepDatesTest, ACopyFromThePhoneTakesTheEntrysModifiedTimeOnlyWithTheBit)
{
    struct Case {
        const char* name;
        std::vector<std::string> options;
        bool keepsDate;
    };
    // The entry's modification time is kEntryTime and its phone time the same moment counted from 1980:
    // either source gives the PC file the time the list shows.
    const Case cases[] = {
        {"extended: GetExtendedFileInfo's modification time", {"--keep-dates"}, true},
        {"not extended: GetFileInfo's phone time", {"--keep-dates", "--not-extended"}, true},
        {"bit clear: the copy's own time", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(pc / "copy.bin");
        const std::int64_t before = std::time(nullptr);
        const KivexpRun result = run(copyScript(false), c.options);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(pcBytes("copy.bin"), "phone bytes");
        if (c.keepsDate)
            EXPECT_EQ(pcTime("copy.bin"), kEntryTime);
        else
            EXPECT_GE(pcTime("copy.bin"), before);
    }
}

TEST_F(KeepDatesTest, ACopyOverAnOldPcFileGivesItThePhonesTimeAndAFailedTimeQuestionLeavesTheCopysTime)
{
    pcFile("copy.bin", "older bytes");
    setPcTime("copy.bin", kPcTime);
    const KivexpRun kept = run(copyScript(true), {"--keep-dates"});
    EXPECT_EQ(kept.err, "");
    EXPECT_EQ(pcBytes("copy.bin"), "phone bytes");
    EXPECT_EQ(pcTime("copy.bin"), kEntryTime);

    // The phone cannot tell the time: the file is copied all the same, with the time of the copy.
    const std::int64_t before = std::time(nullptr);
    const KivexpRun unknown = run(
        "fail GetExtendedFileInfo always\n" + copyScript(true) + "events\n",
        {"--keep-dates"});
    EXPECT_EQ(unknown.err, "");
    EXPECT_EQ(pcBytes("copy.bin"), "phone bytes");
    EXPECT_GE(pcTime("copy.bin"), before);
    EXPECT_NE(unknown.out.find("DebugMessage Read from phone succeeded.\n"), std::string::npos) << unknown.out;
}

constexpr const char* kWriteScript = R"(select-dir nv
dialog "Write File to Phone"
  type "Local File:" "C:\%s"
  ok
end
context list "New/File..."
phone-entry nv/%s
list
events
)";

std::string writeScript(const std::string& name)
{
    std::string script = kWriteScript;
    for (std::size_t at; (at = script.find("%s")) != std::string::npos;)
        script.replace(at, 2, name);
    return script;
}

TEST_F(KeepDatesTest, AWriteWithUsePcGivesThePhoneFileThePcFilesTimeOrTheCopysWhenThePhoneCannotHoldIt)
{
    const std::string outOfRange =
        "DebugMessage The date of C:\\\\old.txt is outside the phone's range; the file got the time of the copy.\n";
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> options;
        bool keepsDate;
        bool toldOutOfRange;
    };
    const Case cases[] = {
        {"kept", "x.txt", {"--keep-dates"}, true, false},
        {"bit clear", "x.txt", {}, false, false},
        {"before 1980", "old.txt", {"--keep-dates"}, false, true},
        {"before 1980, bit clear: nothing to tell", "old.txt", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(phone / "nv" / c.file);
        const std::int64_t before = std::time(nullptr);
        const KivexpRun result = run(writeScript(c.file), c.options);
        EXPECT_EQ(result.err, "");
        const std::int64_t phoneTime = phoneTimeOf(result.out, "nv/" + c.file);
        if (c.keepsDate) {
            EXPECT_EQ(phoneTime, kPcTime - kPhoneEpoch);
            // The new row shows the date the PC file has (as the change time, where the phone puts a date it is
            // given).
            EXPECT_NE(result.out.find("Tue Nov 09 11:33:20 2004"), std::string::npos) << result.out;
        } else {
            EXPECT_GE(phoneTime, before - kPhoneEpoch);
        }
        EXPECT_EQ(result.out.find(outOfRange) != std::string::npos, c.toldOutOfRange) << result.out;
    }
}

TEST_F(KeepDatesTest, AFolderDroppedWithTheBitGivesEachPhoneFileItsPcFilesTimeAndTheDirectoryThePhones)
{
    const KivexpRun result = run(R"(OptionMask = 0x1001
select-dir nv
drop list - C:\photos\Trip
phone-entry nv/Trip/one.jpg
phone-entry nv/Trip/two.jpg
phone-entry nv/Trip
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(phoneTimeOf(result.out, "nv/Trip/one.jpg"), kPcTime - kPhoneEpoch);
    EXPECT_EQ(phoneTimeOf(result.out, "nv/Trip/two.jpg"), kPcTime + 61 - kPhoneEpoch);
    // The directory is made by the phone, at its own clock.
    EXPECT_EQ(phoneTimeOf(result.out, "nv/Trip"), kPhoneClock - kPhoneEpoch);
    EXPECT_EQ(phoneBytes("nv/Trip/two.jpg"), "two");
}

TEST_F(KeepDatesTest, AFileDraggedOutToAPcFolderKeepsTheEntrysModifiedTimeOnlyWithTheBit)
{
    struct Case {
        const char* name;
        std::vector<std::string> options;
        bool keepsDate;
    };
    const Case cases[] = {
        {"kept", {"--keep-dates"}, true},
        {"not extended: the phone time", {"--keep-dates", "--not-extended"}, true},
        {"bit clear", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(pc / "out");
        std::filesystem::create_directories(pc / "out");
        const std::int64_t before = std::time(nullptr);
        const KivexpRun result = run("select-dir nv\ndrag-out data.bin to C:\\out\n", c.options);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(pcBytes("out/data.bin"), "phone bytes");
        if (c.keepsDate)
            EXPECT_EQ(pcTime("out/data.bin"), kEntryTime);
        else
            EXPECT_GE(pcTime("out/data.bin"), before);
    }
}

TEST_F(KeepDatesTest, AnItemFileCopiedToThePcTakesTheItemsModifiedTimeOnlyWithTheBit)
{
    const std::string script = "dialog 290\n  type 1029 \"/nv/item.dat\"\n  type 1030 \"C:\\item.dat\"\n  ok\nend\n"
                               "box OK \"Item File Transfer Complete\"\ncopyItemFileToPC\n";
    const KivexpRun kept = run(script, {"--keep-dates"});
    EXPECT_EQ(kept.err, "");
    EXPECT_EQ(pcBytes("item.dat"), "item bytes");
    EXPECT_EQ(pcTime("item.dat"), kEntryTime);

    std::filesystem::remove(pc / "item.dat");
    const std::int64_t before = std::time(nullptr);
    const KivexpRun plain = run(script);
    EXPECT_EQ(plain.err, "");
    EXPECT_GE(pcTime("item.dat"), before);
}

} // namespace
} // namespace host::test
