#include "HostFixture.h"

namespace host::test {
namespace {

class DragOutTest : public HostTest {
protected:
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneFile("nv/a.txt", "phone a");
        phoneFile("nv/b.bin", std::string(100'000, 'b'));
        pcFile("out/a.txt", "old a");
    }
};

// The host's desktop plays the PC's file manager: it fetches the virtual files and writes them into the
// folder, leaving a file that is there already.
TEST_F(DragOutTest, FilesDraggedToAPcFolderAreWrittenThereAndThePhoneKeepsThem)
{
    const KivexpRun result = run(R"(select-dir nv
drag-out a.txt b.bin to C:\out
pc-files C:\out
phone-files
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, R"(--- drag out
file a.txt (7 bytes), not written
file b.bin (100000 bytes)
--- pc files
file a.txt (5 bytes)
file b.bin (100000 bytes)
--- phone files
dir nv
file nv/a.txt (7 bytes, attributes 0x000100FF)
file nv/b.bin (100000 bytes, attributes 0x000100FF)
)");
    EXPECT_EQ(pcBytes("out/a.txt"), "old a");
    EXPECT_EQ(pcBytes("out/b.bin"), std::string(100'000, 'b'));
}

} // namespace
} // namespace host::test
