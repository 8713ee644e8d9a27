/*
 * Runs one script that turns two PC files into item files on the phone and copies an existing item
 * file back to the PC. The fixture lays out both sides first, and the test then compares the
 * printed list, the message boxes and the bytes that reached the PC.
 */
#include "HostFixture.h"

namespace host::test {
namespace {

class ItemFilesTest : public HostTest {
protected:
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneItem("nv/item.dat", "item bytes");
        pcFile("a.dat", "first");
        pcFile("b.dat", "second");
    }
};

TEST_F(ItemFilesTest, PcFilesBecomeItemFilesAndAnItemFileComesBackWhole)
{
    // Answers for dialogs, the file picker and boxes stand before the command that opens them.
    const KivexpRun result = run(R"(select-dir nv
dialog "Copy Item File to Phone from PC"
  click "Browse..."
  type 1030 "nv/"
  ok
end
file "C:\a.dat" "C:\b.dat"
box OK
context list "Copy Item File from PC..."
list
dialog 290
  type 1029 "/nv/item.dat"
  type 1030 "C:\item.dat"
  ok
end
box OK "Item File Transfer Complete"
copyItemFileToPC
boxes
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    // The new rows show unset fields: 37777777777 is 32 one-bits in octal, and the same value as
    // seconds from 1980 gives 12 February 2116.
    EXPECT_EQ(result.out, R"(--- list: 3 rows, details
  Name      Size      Type       Modified                  Attributes  Mode         Links  Accessed                  Status Change
  item.dat  10 bytes  Item File  Thu May 24 09:46:40 2007  UAC         160644       1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  a.dat     5 bytes   Item File                            UAC         37777777777  -1     Wed Feb 12 06:28:15 2116  Sun Jan 06 00:00:00 1980
  b.dat     6 bytes   Item File                            UAC         37777777777  -1     Wed Feb 12 06:28:15 2116  Sun Jan 06 00:00:00 1980
copyItemFileToPC -> TRUE
--- message boxes
message box "HARL KIV Explorer" plain OK: Item File(s) Transfer Complete -> OK
message box "HARL KIV Explorer" plain OK: Item File Transfer Complete -> OK
)");
    EXPECT_EQ(pcBytes("item.dat"), "item bytes");
}

} // namespace
} // namespace host::test
