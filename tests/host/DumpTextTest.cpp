#include "HostFixture.h"

namespace host::test {
namespace {

class DumpTextTest : public HostTest {
protected:
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneDirectory("nv/two\nlines");
        phoneFile("nv/a\nb.txt", "abc");
        phoneFile("nv/back\\slash.bin", "xy");
        pcFile("pc\nname.txt", "z");
    }
};

// Every dump keeps an item on its line: a line break in a name is written "\n" and a backslash "\\", as
// in the events, so that a name's own backslash-n cannot pass for a line break.
TEST_F(DumpTextTest, NamesHoldingLineBreaksAndBackslashesStayOnTheirLines)
{
    const KivexpRun result = run(R"(select-dir nv
tree
list
phone-files
focus list
ctrl-a
box Yes "Are you sure you want to delete these 3 items?"
box Yes
Delete
boxes
calls DeleteFile
pc-files "C:\"
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, R"(--- tree
  /
*   nv
      two\nlines
--- list: 3 rows, details
  Name             Size     Type       Modified                  Attributes  Mode    Links  Accessed                  Status Change
  two\nlines                Directory
  a\nb.txt         3 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  back\\slash.bin  2 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
--- phone files
dir nv
file nv/a\nb.txt (3 bytes, attributes 0x000100FF)
file nv/back\\slash.bin (2 bytes, attributes 0x000100FF)
dir nv/two\nlines
Delete -> TRUE
--- message boxes
message box "HARL KIV Explorer" question Yes/No: Are you sure you want to delete these 3 items? -> Yes
message box "HARL KIV Explorer" question Yes/No: Are you sure you want to delete the directory nv/two\nlines? -> Yes
--- calls
fs14.DeleteFile("nv/a\nb.txt") -> 0x00000000
fs14.DeleteFile("nv/back\\slash.bin") -> 0x00000000
--- pc files
file pc\nname.txt (1 byte)
)");
}

} // namespace
} // namespace host::test
