/*
 * Plays the part of a container for the control: it saves and reloads its state, runs its verbs,
 * shows its property page and reads its type information. Each test passes one script to kivexp
 * and compares the whole output as text, so a change in wording, order or a result code fails it.
 */
#include "HostFixture.h"

namespace host::test {
namespace {

using ContainerCommandsTest = HostTest;

// A container saves the control and loads what it saved, or something else, into a new one.
TEST_F(ContainerCommandsTest, TheControlSavesItsVersionAndANewOneLoadsOnlyWhatItUnderstands)
{
    // The explicit lengths keep the zero bytes; without them the string would end at the first one
    // and the file would be empty. Read as little-endian, this is 0x00020000, above the 0x00010000
    // that the control saves. short.bin has two of the four bytes.
    pcFile("newer.bin", std::string("\x00\x00\x02\x00", 4));
    pcFile("short.bin", std::string("\x00\x00", 2));
    const KivexpRun result = run(R"(save C:\saved.bin
load C:\saved.bin
load C:\newer.bin
load C:\short.bin
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    // After either failed load the new control still saves its own version, not what it read from
    // the file.
    EXPECT_EQ(result.out, R"(saved the control to C:\saved.bin: 00 00 01 00
loaded C:\saved.bin into a new control: 0x00000000
the new control saves 00 00 01 00
loaded C:\newer.bin into a new control: 0x80030105 (saved by a newer version)
the new control saves 00 00 01 00
loaded C:\short.bin into a new control: 0x8003001E (read fault)
the new control saves 00 00 01 00
)");
    EXPECT_EQ(pcBytes("saved.bin"), std::string("\x00\x00\x01\x00", 4));
}

// The verbs through the object interface, and the page through kivexp's own property frame.
TEST_F(ContainerCommandsTest, VerbsRunAndThePageIsDrivenThroughTheHostsFrame)
{
    // The sheet block stands before verb -7, which opens the property sheet it answers. The page
    // command then shows the same page without that sheet.
    const KivexpRun result = run(R"(verb 0
verb -1
sheet "KIVExp Control Properties"
  ok
end
verb -7
page
shown
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    // Window 200 is created and closed twice: first inside the property sheet, then in the host's
    // own frame.
    EXPECT_EQ(result.out, R"(verb 0: 0x00000000
verb -1: 0x80004001 (not implemented)
verb -7: 0x00000000
page "General" 375x101
  dirty: no
  applied and closed
--- shown
window 200 "General" created hidden at 0,0 375x101
  201 static "Version 1.0"
window 200 "General": shown
property sheet "KIVExp Control Properties" OK/Cancel/Apply -> OK
  page 0 "General" active
window 200 "General" closed
window 200 "General" created hidden at 0,0 375x101
  201 static "Version 1.0"
window 200 "General": shown
window 200 "General" closed
)");
}

TEST_F(ContainerCommandsTest, TheTypeInformationListsEveryMemberWithItsTypes)
{
    const KivexpRun result = run("typeinfo\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    // The numbers are dispatch ids, by which clients call the members, so renumbering one would
    // break containers built against them. Properties are listed before methods, which is why 25
    // comes ahead of 7.
    EXPECT_EQ(result.out, R"(--- type information _DKIVExp: Dispatch interface for KIVExp Control
property 1 SplitterPos: long
property 2 OptionMask: long
property 3 PhoneLocked: BOOL
property 4 PhoneReady: BOOL
property 5 ShowXferAnimation: BOOL
property 6 ShowXferProgBar: BOOL
property 25 FileSubsystemId: long
method 7 StartupEx(spPhone IUnknown*) -> BOOL
method 8 Shutdown(bPhoneReady long) -> void
method 9 Explore(strRootDir BSTR) -> void
method 10 MoveToParent() -> void
method 11 OpenSelectedFile() -> BOOL
method 12 ReadFile() -> BOOL
method 13 Delete() -> BOOL
method 14 NewDir() -> BOOL
method 15 NewFile() -> BOOL
method 16 Properties() -> BOOL
method 17 ViewLargeIcons() -> void
method 18 ViewSmallIcons() -> void
method 19 ViewList() -> void
method 20 ViewDetails() -> void
method 21 ResetPhone() -> BOOL
method 22 ReloadUI(strNewRootDir BSTR) -> void
method 23 GetListState() -> short
method 24 NewLink() -> BOOL
method 26 IsFileSystemSupported(fileSystemId long) -> BOOL
method 27 DragDirectory(directory BSTR) -> BOOL
method 28 copyItemFileToPhone() -> BOOL
method 29 copyItemFileToPC() -> BOOL
)");
}

} // namespace
} // namespace host::test
