/*
 * Scripts drag and drop in both directions that end on the phone: PC paths dropped on the tree or
 * the list, and listed phone files dragged to a tree directory. SetUp fills both sides first, and
 * each test sets the option mask before its first drop. The results are read from the phone's
 * files afterwards, with the tree or the progress windows to show how they came about.
 */
#include "HostFixture.h"

namespace host::test {
namespace {

// Drops of PC files and folders, and drags from the list onto the views. The option mask's 0x001 lets a
// dropped PC path's "\" separate its name.
class DropTest : public HostTest {
protected:
    // Trip holds a file, so dropping the folder has to bring its content along; in/x.txt has a
    // folder in its path that must not become part of the phone name.
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneDirectory("data");
        phoneFile("nv/a.txt", "phone a");
        phoneFile("nv/b.txt", "phone b");
        pcFile("in/x.txt", "pc x");
        pcFile("photos/Trip/one.jpg", "one");
        pcFile("item.dat", "item");
    }
};

TEST_F(DropTest, PcFilesAndFoldersDroppedOnTheViewsAreWrittenThereAndCtrlMakesItemFiles)
{
    // The first drop leaves the tree on data, so nv has to be selected before the drops on the
    // list, which go to the directory on show. Ctrl turns item.dat into an item, while the folder
    // dropped without it gives an ordinary file.
    const KivexpRun result = run(R"(OptionMask = 1
drop tree data C:\in\x.txt
tree
select-dir nv
drop list - C:\photos\Trip
drop list - C:\item.dat ctrl
tree
phone-files
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, R"(--- tree
  /
*   data
    nv
--- tree
  /
    data
*   nv
      Trip
--- phone files
dir data
file data/x.txt (4 bytes, attributes 0x000100FF)
dir nv
dir nv/Trip
file nv/Trip/one.jpg (3 bytes, attributes 0x000100FF)
file nv/a.txt (7 bytes, attributes 0x000100FF)
file nv/b.txt (7 bytes, attributes 0x000100FF)
item nv/item.dat (4 bytes)
)");
}

TEST_F(DropTest, FilesDraggedOntoATreeDirectoryMoveAndWithCtrlAreCopied)
{
    // Without ctrl a.txt leaves nv; with it b.txt ends up in both directories. Each drag passes
    // through the PC: a window for reading from the phone opens, then one for writing to it, and
    // neither closes before both have been shown.
    const KivexpRun result = run(R"(OptionMask = 1
select-dir nv
drag a.txt to tree data
select-dir nv
drag b.txt to tree data ctrl
phone-files
shown
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, R"(--- phone files
dir data
file data/a.txt (7 bytes, attributes 0x000100FF)
file data/b.txt (7 bytes, attributes 0x000100FF)
dir nv
file nv/b.txt (7 bytes, attributes 0x000100FF)
--- shown
drag allowing copy move -> move
window 246 "HARL KIV Explorer" shown at 140,141 321x119
  251 static "Please Wait..."
  253 animation 248 playing
  252 static "Copying file from the phone to the local or network drive."
  268 progress 0..100 at 0 hidden
window 246 "HARL KIV Explorer": 251 text "a.txt"
window 246 "HARL KIV Explorer" shown at 140,141 321x119
  251 static "Please Wait..."
  253 animation 250 playing
  252 static "Writing file from local file system to the phone's file system."
  268 progress 0..100 at 0 hidden
window 246 "HARL KIV Explorer": 251 text "a.txt"
window 246 "HARL KIV Explorer": 252 text "Setting the file attributes for the file."
window 246 "HARL KIV Explorer" closed
window 246 "HARL KIV Explorer" closed
drag allowing copy move -> copy
window 246 "HARL KIV Explorer" shown at 140,141 321x119
  251 static "Please Wait..."
  253 animation 248 playing
  252 static "Copying file from the phone to the local or network drive."
  268 progress 0..100 at 0 hidden
window 246 "HARL KIV Explorer": 251 text "b.txt"
window 246 "HARL KIV Explorer" shown at 140,141 321x119
  251 static "Please Wait..."
  253 animation 250 playing
  252 static "Writing file from local file system to the phone's file system."
  268 progress 0..100 at 0 hidden
window 246 "HARL KIV Explorer": 251 text "b.txt"
window 246 "HARL KIV Explorer": 252 text "Setting the file attributes for the file."
window 246 "HARL KIV Explorer" closed
window 246 "HARL KIV Explorer" closed
)");
}

} // namespace
} // namespace host::test
