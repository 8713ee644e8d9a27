/*
 * Deletes phone entries through the list's menu, the Delete call and the tree's menu, then checks
 * the message boxes, the views and the phone's files. SetUp makes the entries before the script
 * runs, and the test compares the whole output, so the script's order also fixes the order of the
 * three boxes.
 */
#include "HostFixture.h"

namespace host::test {
namespace {

class DeletionTest : public HostTest {
protected:
    // nv/old holds a directory that holds a file, so deleting it has to go more than one level
    // down.
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneDirectory("nv/old");
        phoneDirectory("nv/old/inner");
        phoneFile("nv/old/inner/a.txt", "a");
        phoneFile("nv/data.bin", "phone bytes");
        phoneFile("nv/keep.txt", "keep");
    }
};

TEST_F(DeletionTest, FilesGoFromTheListOnceConfirmedAndADirectoryTreeGoesFromTheTreesMenu)
{
    // Each answer is scripted ahead of the command that raises its box.
    const KivexpRun result = run(R"(select-dir nv
select keep.txt
box No
context list "Delete"
select data.bin
box Yes "Are you sure you want to delete the file data.bin?"
Delete
select-dir nv/old
box Yes
context tree "Delete"
boxes
tree
list
phone-files
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, R"(Delete -> TRUE
--- message boxes
message box "HARL KIV Explorer" question Yes/No: Are you sure you want to delete the file keep.txt? -> No
message box "HARL KIV Explorer" question Yes/No: Are you sure you want to delete the file data.bin? -> Yes
message box "HARL KIV Explorer" question Yes/No: The directory nv/old contains subdirectories and/or files.  Do you wish to delete the directory and all the items it contains? -> Yes
--- tree
  /
*   nv
--- list: 1 row, details
  Name      Size     Type  Modified                  Attributes  Mode    Links  Accessed                  Status Change
  keep.txt  4 bytes  File  Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
--- phone files
dir nv
file nv/keep.txt (4 bytes, attributes 0x000100FF)
)");
}

} // namespace
} // namespace host::test
