/*
 * Writes a PC file to the phone through the program's own dialog and checks the outcome in the
 * phone's entry, its files or the list. Each script queues its dialog and message box answers
 * first and gives the command that asks for them after that; in the other order the questions
 * would find no answer.
 */
#include "HostFixture.h"

namespace host::test {
namespace {

class WriteTest : public HostTest {
protected:
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneFile("nv/data.bin", "phone bytes");
        pcFile("x.txt", "pc bytes");
    }
};

TEST_F(WriteTest, TheListsMenuWritesAPcFileWithTheChosenAttributesIntoTheSelectedDirectory)
{
    const KivexpRun result = run(R"(select-dir nv
dialog "Write File to Phone"
  type "Local File:" "C:\x.txt"
  click "Read Only"
  click "Use Phone"
  ok
end
context list "New/File..."
phone-entry nv/x.txt
events
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    // "Read Only" turns the default attributes 0x000100FF into 0x000100BF. The phone time is the
    // same moment as the other dates, counted from 1980-01-06 and not from 1970: 1200000000 -
    // 315964800 = 884035200.
    EXPECT_EQ(result.out, R"(--- phone entry nv/x.txt
kind file
size 8
attributes 0x000100BF
phone time 884035200
mode 0100644
links 1
accessed 1200000000
modified 1200000000
changed 1200000000
--- events
AllowedOperations 0x14F
AllowedOperations 0x43
DebugMessage Beginning the NewFile operation
DebugMessage __FSU
AllowedOperations 0x43
)");
    EXPECT_EQ(phoneBytes("nv/x.txt"), "pc bytes");
}

TEST_F(WriteTest, ACustomDateThePhoneCannotHoldIsRefusedAndThePersonCorrectsIt)
{
    // One dialog block serves both attempts, since the dialog stays open after the refused ok. The
    // box answer stands outside the block although the box appears between the two ok steps. The
    // corrected date is the earliest one allowed, stored as phone time 1.
    const KivexpRun result = run(R"(select-dir nv
dialog "Write File to Phone"
  type "Local File:" "C:\x.txt"
  click 1047
  pick 1069 1979-12-31
  pick 1068 23:59:59
  ok
  pick 1069 1980-01-06
  pick 1068 00:00:01
  ok
end
box OK
context list "New/File..."
boxes
phone-entry nv/x.txt
list
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, R"(--- message boxes
message box "HARL KIV Explorer" warning OK: The phone can only hold dates from 1980-01-06 00:00:01 to 2116-02-12 06:28:15 (local time).  Please choose a date in that range. -> OK
--- phone entry nv/x.txt
kind file
size 8
attributes 0x000100FF
phone time 1
mode 0100644
links 1
accessed 1200000000
modified 1200000000
changed 1200000000
--- list: 2 rows, details
  Name      Size      Type  Modified                  Attributes  Mode         Links  Accessed                  Status Change
  data.bin  11 bytes  File  Thu May 24 09:46:40 2007  UAC         100644       1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  x.txt     8 bytes   File                            UAC         37777777777  -1     Wed Feb 12 06:28:15 2116  Sun Jan 06 00:00:01 1980
)");
}

TEST_F(WriteTest, AFailedWriteIsReportedAndLeavesThePhoneAsItWas)
{
    const KivexpRun result = run(R"(select-dir nv
fail WriteFile hresult=0x80042005
dialog 135
  type 1029 "C:\x.txt"
  ok
end
box OK
NewFile
boxes
phone-files
)");
    EXPECT_EQ(result.err, "");
    // A failure that the program reports in an answered message box is no script error, so the
    // status stays 0.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, R"(NewFile -> FALSE
--- message boxes
message box "HARL KIV Explorer" error OK: An error occurred while trying to write the file 'nv/x.txt' to the phone.\n\nError Code (5): Unknown Error -> OK
--- phone files
dir nv
file nv/data.bin (11 bytes, attributes 0x000100FF)
)");
}

} // namespace
} // namespace host::test
