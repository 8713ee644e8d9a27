/*
 * Tests the rules that make chosen calls fail and the log that records calls. A rule picks calls
 * by method and, where given, by path or object, can let some pass first, and then acts once or
 * until the rules are cleared. SetUp writes two files and clears the log last, so that the log
 * starts with the test's own calls.
 */
#include "EmulatorFixture.h"

#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneNameEnumCalls.h"

namespace emulator::test {
namespace {

class FaultAndLogTest : public EmulatorTest {
protected:
    void SetUp() override
    {
        EmulatorTest::SetUp();
        ASSERT_EQ(emu.fileSystem().writeFile(u"a.bin", false, attributes::kDefault, bytes("a")), FsError::None);
        ASSERT_EQ(emu.fileSystem().writeFile(u"b.bin", false, attributes::kDefault, bytes("b")), FsError::None);
        fs = fileSystem();
        emu.callLog().clear();
    }

    com::HRESULT infoOf(std::u16string_view path)
    {
        return raised([&] { (void)phone::getFileInfo(fs.get(), path); });
    }

    com::ComPtr<phone::IPhoneFileSystem2> fs;
};

TEST_F(FaultAndLogTest, ARuleFailsItsOperationOnItsPathAfterNCallsOnceOrAlways)
{
    const com::HRESULT busy = phoneFailure(102);
    // With after = 1 the first matching call passes. Of the calls for b.bin below, the first
    // succeeds, the second fails and uses up the rule, and the third succeeds again.
    emu.faults().add({.method = "GetFileInfo", .path = u"b.bin", .after = 1, .hresult = busy});
    // Names no path, so it applies whichever file is read.
    emu.faults().add({.method = "ReadFile", .repeat = FaultRepeat::Always, .hresult = com::E_OUTOFMEMORY});

    EXPECT_EQ(infoOf(u"a.bin"), com::S_OK);  // another path: not counted
    EXPECT_EQ(infoOf(u"b.bin"), com::S_OK);  // the one call that still succeeds
    EXPECT_EQ(infoOf(u"/b.bin"), busy);      // separators at the ends do not matter
    EXPECT_EQ(infoOf(u"b.bin"), com::S_OK);  // once only
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(raised([&] { (void)phone::readFile(fs.get(), u"a.bin", memoryStream().get()); }), com::E_OUTOFMEMORY);

    emu.faults().clear();
    EXPECT_EQ(raised([&] { (void)phone::readFile(fs.get(), u"a.bin", memoryStream().get()); }), com::S_OK);
}

TEST_F(FaultAndLogTest, ARuleCanAimAtOneObjectAndAtTheListingOfOneDirectory)
{
    emu.faults().add({.method = "MakeDirectory", .object = "fs20", .hresult = com::E_FAIL});
    // Next takes no path of its own, so the rule's path is matched against the directory being
    // listed, here the root.
    emu.faults().add({.method = "Next", .path = u"", .hresult = com::E_ABORT});
    EXPECT_EQ(raised([&] { phone::makeDirectory(fileSystem(20).get(), u"x"); }), com::E_FAIL);
    // The same call on object 14 is not matched; an error thrown here would fail the test.
    phone::makeDirectory(fs.get(), u"x");
    com::Bstr name;
    const auto listing = phone::enumFiles(fs.get(), u"");
    EXPECT_EQ(raised([&] { (void)phone::next(listing.get(), name); }), com::E_ABORT);
}

TEST_F(FaultAndLogTest, TheLogHoldsEveryCallWithItsArgumentsAndResultInOrder)
{
    phone::setFileInfo(fs.get(), u"a.bin", 0x000100BF, 42);
    (void)infoOf(u"gone");
    const auto listing = phone::enumFiles(fs.get(), u"");
    com::Bstr name;
    // Logs three calls: one for each of the two files, and a last one that answers S_FALSE, shown
    // as 0x00000001.
    while (phone::next(listing.get(), name)) {
    }
    std::vector<std::string> texts;
    for (const CallRecord& record : emu.callLog().records())
        texts.push_back(record.text());
    // 0x8004206A is 0x80042000 plus 106 (0x6A), the code for a missing file.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "fs14.SetFileInfo(\"a.bin\", 0x000100BF, 42) -> 0x00000000",
                         "fs14.GetFileInfo(\"gone\") -> 0x8004206A",
                         "fs14.EnumFiles(\"\") -> 0x00000000",
                         "enum.Next(1) -> 0x00000000",
                         "enum.Next(1) -> 0x00000000",
                         "enum.Next(1) -> 0x00000001",
                     }));
    emu.callLog().clear();
    EXPECT_TRUE(emu.callLog().records().empty());
}

} // namespace
} // namespace emulator::test
