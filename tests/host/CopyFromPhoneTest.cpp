#include "HostFixture.h"

namespace host::test {
namespace {

class CopyFromPhoneTest : public HostTest {
protected:
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneFile("nv/data.bin", "phone bytes");
        pcFile("copy.bin", "old copy");
    }
};

TEST_F(CopyFromPhoneTest, TheListsMenuCopiesTheFileOverAnOldCopyOnceThePersonSaysYes)
{
    const KivexpRun result = run(R"(select-dir nv
select data.bin
dialog 136
  type 1030 "C:\copy.bin"
  ok
end
dialog "Select Save Location and File"
  click "YES"
end
context list "Copy from Phone..."
shown
events
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, R"(--- shown
menu -> 32774
&View
  Lar&ge Icons (32769)
  S&mall Icons (32770)
  &List (32771)
  &Details (32772) checked
----
&New
  &File... (32776)
  &Directory... (32777)
  &Link... (32778)
----
&Open (32768)
Copy Item File to PC... (32783)
Copy Item File from PC... (32784)
&Copy from Phone... (32774)
&Delete (32775)
----
&Properties... (32773)
dialog 136 "Copy File from Phone" -> OK
  -1 static "File:"
  201 static "nv/data.bin"
  -1 static "Copy to:"
  1030 edit "C:\\copy.bin" focused
  1056 button "Browse..."
  1 button "OK"
  2 button "Cancel"
dialog 285 "Select Save Location and File" -> OK
  256 icon warning
  255 static "C:\\copy.bin already exists. Do you want to replace it?"
  254 check box "Always overwrite. Don't ask me again" unchecked focused
  1 button "&YES"
  2 button "&NO"
window 246 "HARL KIV Explorer" shown at 140,141 321x119
  251 static "data.bin"
  253 animation 248 playing
  252 static "Copying file from the phone to the local or network drive."
  268 progress 0..100 at 0 hidden
window 246 "HARL KIV Explorer" closed
--- events
AllowedOperations 0x14F
AllowedOperations 0x17F
AllowedOperations 0x17F
DebugMessage Beginning the ReadFile operation
DebugMessage Read from phone succeeded.
AllowedOperations 0x17F
)");
    EXPECT_EQ(pcBytes("copy.bin"), "phone bytes");
}

TEST_F(CopyFromPhoneTest, ReadFileThroughAutomationTakesThePathChosenWithBrowse)
{
    const KivexpRun result = run(R"(select-dir nv
select data.bin
dialog 136
  click "Browse..."
  ok
end
file "C:\chosen.bin"
ReadFile
pc-files C:\
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, R"(ReadFile -> TRUE
--- pc files
file chosen.bin (11 bytes)
file copy.bin (8 bytes)
)");
    EXPECT_EQ(pcBytes("chosen.bin"), "phone bytes");
}

TEST_F(CopyFromPhoneTest, OpeningAFileHandsItsTemporaryCopyToTheShell)
{
    const KivexpRun result = run(R"(select-dir nv
shell ok
double-click list data.bin
shown
select data.bin
shell noassoc
shell ok
OpenSelectedFile
shown
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, R"(--- shown
window 246 "HARL KIV Explorer" shown at 140,141 321x119
  251 static "data.bin"
  253 animation 248 playing
  252 static "Temporarily copying file from phone to a local directory, then launching the associated application."
  268 progress 0..100 at 0 hidden
shell execute default "<dir>\\tmp\\<private>\\~KIVnv_data.bin" show 1 -> 42
window 246 "HARL KIV Explorer" closed
OpenSelectedFile -> TRUE
--- shown
window 246 "HARL KIV Explorer" shown at 140,141 321x119
  251 static "data.bin"
  253 animation 248 playing
  252 static "Temporarily copying file from phone to a local directory, then launching the associated application."
  268 progress 0..100 at 0 hidden
shell execute default "<dir>\\tmp\\<private>\\~KIVnv_data.bin" show 1 -> 31
shell execute "openas" "<dir>\\tmp\\<private>\\~KIVnv_data.bin" show 1 -> 42
window 246 "HARL KIV Explorer" closed
)");
    // The temporary copies go with the control.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "tmp"));
}

} // namespace
} // namespace host::test
