#include "HostFixture.h"

#include <functional>

namespace host::test {
namespace {

// One phone and PC, made afresh for each run.
class World final : public HostTest {
public:
    World()
    {
        phoneDirectory("nv");
        phoneDirectory("nv/old");
        phoneDirectory("data");
        phoneFile("nv/a.txt", "phone a");
        phoneFile("nv/keep.txt", "keep");
        phoneFile("nv/data.bin", std::string(30'000, 'd'));
        phoneItem("nv/item.dat", "item bytes");
        pcFile("x.txt", "pc bytes");
        pcFile("in/x.txt", "pc x");
        pcFile("photos/Trip/one.jpg", "one");
        pcFile("item.dat", "item");
    }
    void TestBody() override {}

    using HostTest::pcBytes;
    using HostTest::pcFile;
    using HostTest::phoneBytes;
    using HostTest::phoneFile;
    using HostTest::run;
};

struct Case {
    const char* family;
    const char* script;
};

// Scripts of every command family. Each ends with what the person and the phone show.
const Case kCases[] = {
    {"write a file", R"(select-dir nv
dialog 135
  type 1029 "C:\x.txt"
  ok
end
NewFile
events
phone-files
)"},
    {"copy from the phone", R"(select-dir nv
select data.bin
dialog 136
  type 1030 "C:\copy.bin"
  ok
end
ReadFile
boxes
)"},
    {"directories and links", R"(select-dir nv
dialog "Create Directory"
  type 1028 "/nv/sub/deeper"
  ok
end
context tree "New/Directory..."
select-dir nv
focus list
dialog 286
  type 258 "nv/latest"
  type 1029 "nv/a.txt"
  ok
end
NewLink
tree
phone-files
)"},
    {"deletion", R"(select-dir nv
select keep.txt
box Yes
Delete
select-dir nv/old
box Yes
context tree "Delete"
boxes
tree
list
phone-files
)"},
    {"drops", R"(OptionMask = 1
drop tree data C:\in\x.txt
select-dir data
drop list - C:\photos\Trip
drop list - C:\item.dat ctrl
tree
phone-files
)"},
    {"item files", R"(select-dir nv
select item.dat
dialog 290
  type 1029 "/nv/item.dat"
  type 1030 "C:\item-copy.dat"
  ok
end
box OK
copyItemFileToPC
list
boxes
)"},
    {"properties", R"(select-dir nv
focus list
select a.txt
sheet "a.txt Properties"
  page "Attributes"
  click "Read Only"
  ok
end
context list "Properties..."
phone-entry nv/a.txt
)"},
    {"reload and reset", R"(ReloadUI ""
ResetPhone
tree
events
)"},
};

// A phone whose objects live on a server thread of their own is reached through proxies; whatever the
// person does gives what it gives with the phone on the host's thread.
TEST(PhoneThreadTest, EveryCommandFamilyGivesWhatItGivesWithThePhoneOnTheHostsThread)
{
    for (const Case& c : kCases) {
        World onHostThread;
        World onOwnThread;
        const KivexpRun expected = onHostThread.run(c.script);
        const KivexpRun actual = onOwnThread.run(c.script, {"--phone-thread"});
        // The script itself runs to its end on the host's thread.
        EXPECT_EQ(expected.status, 0) << c.family << ": " << expected.err;
        EXPECT_NE(expected.out, "") << c.family;
        EXPECT_EQ(actual.status, expected.status) << c.family;
        EXPECT_EQ(actual.err, expected.err) << c.family;
        EXPECT_EQ(actual.out, expected.out) << c.family;
        EXPECT_EQ(onOwnThread.pcBytes("copy.bin"), onHostThread.pcBytes("copy.bin")) << c.family;
        EXPECT_EQ(onOwnThread.pcBytes("item-copy.dat"), onHostThread.pcBytes("item-copy.dat")) << c.family;
    }
}

// The wait dialog of a slow copy still moves its bar: the phone's server answers the progress polls
// between the chunks of the transfer.
TEST(PhoneThreadTest, ASlowCopyShowsItsProgressAndEnds)
{
    World world;
    world.phoneFile("nv/big.bin", std::string(200'000, 'b'));
    const KivexpRun result = world.run(R"(ShowXferProgBar = TRUE
select-dir nv
select big.bin
dialog 136
  type 1030 "C:\big.bin"
  ok
end
ReadFile
waits
)",
                                       {"--phone-thread", "--throttle", "200000"});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    const std::string range = "window 246 \"HARL KIV Explorer\": 268 range 0..200000\n";
    EXPECT_NE(result.out.find(range), std::string::npos) << result.out;
    // At least one position between the start and the end was shown while the copy ran.
    const std::string position = "window 246 \"HARL KIV Explorer\": 268 position ";
    bool between = false;
    for (std::size_t at = result.out.find(position); at != std::string::npos;
         at = result.out.find(position, at + 1)) {
        const long value = std::stol(result.out.substr(at + position.size()));
        between = between || (value > 0 && value < 200'000);
    }
    EXPECT_TRUE(between) << result.out;
    EXPECT_NE(result.out.find(position + "200000\nwindow 246 \"HARL KIV Explorer\" closed\n"), std::string::npos)
        << result.out;
    EXPECT_EQ(world.pcBytes("big.bin"), std::string(200'000, 'b'));
}

// A drop writes through the worker while its wait dialog shows the bar.
TEST(PhoneThreadTest, ADropsWaitDialogShowsProgressAndTheFileArrives)
{
    World world;
    world.pcFile("large.bin", std::string(40'000, 'L'));
    const KivexpRun result = world.run(R"(ShowXferProgBar = TRUE
drop tree nv C:\large.bin
waits
phone-files
)",
                                       {"--phone-thread", "--throttle", "40000"});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("position 40000\n"), std::string::npos) << result.out;
    EXPECT_EQ(world.phoneBytes("nv/large.bin"), std::string(40'000, 'L'));
}

} // namespace
} // namespace host::test
