/*
 * Checks the contents of the emulator's demo image, which the fixture loads into the emulated
 * phone before a test begins. The first test sets lower bounds on the number of entries, so the
 * image may grow without breaking it. The second reaches particular entries through the phone's
 * own calls, so the paths and values here must stay in step with the image.
 */
#include "EmulatorFixture.h"

#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneFileUtilityCalls.h"

namespace emulator::test {
namespace {

class DemoImageTest : public EmulatorTest {
protected:
    void SetUp() override
    {
        EmulatorTest::SetUp();
        emu.loadDemoImage();
    }

    std::size_t count(EntryKind kind)
    {
        std::size_t n = 0;
        // The comparison adds 1 for an entry of the asked kind and 0 for another.
        emu.fileSystem().forEachEntry([&](const NameList&, const PhoneEntry& entry) { n += entry.kind == kind; });
        return n;
    }
};

TEST_F(DemoImageTest, HoldsAFewHundredEntriesOfEveryKind)
{
    EXPECT_GE(emu.fileSystem().entryCount(), 250u);
    EXPECT_GE(count(EntryKind::ItemFile), 50u);
    EXPECT_GE(count(EntryKind::Link), 5u);
    EXPECT_GE(count(EntryKind::File), 150u);
    EXPECT_GT(emu.fileSystem(FileSystemSlot::Alternate).entryCount(), 5u);
}

TEST_F(DemoImageTest, HasTheSpecialEntriesTheControlIsTriedOn)
{
    const auto fs = fileSystem();
    const auto util = utility();
    EXPECT_EQ(phone::getFileInfo(fs.get(), u"nv/config/carrier.cfg").attributes, 0x000100BFu);
    EXPECT_TRUE(phone::isDirectoryEmpty(fs.get(), u"tmp"));
    EXPECT_EQ(phone::getExtendedFileInfo(fs.get(), u"nv/num/3").mode & 0xF000, 0xE000u);
    EXPECT_EQ(phone::getLinkTarget(util.get(), u"ringtone").str(), u"ringers/classic.mid");
    // Object 14 gives 106 for a missing file as well.
    EXPECT_EQ(raised([&] { (void)phone::readFile(fs.get(), u"old_logs", memoryStream().get()); }), phoneFailure(106));
    EXPECT_GT(phone::readFile(fs.get(), u"deep/level01/level02/level03/level04/level05/level06/level07/level08/"
                                        u"level09/level10/level11/level12/bottom.txt",
                              memoryStream().get()),
              0);
    EXPECT_EQ(phone::getFileInfo(fs.get(), u"user/notes/\u263A smile.txt").size, 29u);
}

} // namespace
} // namespace emulator::test
