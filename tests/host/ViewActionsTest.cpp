/*
 * Works the tree, the list, the splitter and the column headers through scripts, as keys and mouse
 * would, and compares everything printed with one expected text. Many of the commands print
 * nothing themselves; their effect shows in the next list, tree, layout or columns block. The
 * order of the script lines is therefore part of each test, and a printing command moved or added
 * changes the expected text. Both tests start from the same small directory, and the second adds
 * entries that differ in what it sorts by.
 */
#include "HostFixture.h"

namespace host::test {
namespace {

// The directory row has no size or dates, and the two files differ in name and size, so the rows
// can be told apart in the printed lists.
class ViewActionsTest : public HostTest {
protected:
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneDirectory("nv/sub");
        phoneFile("nv/a.txt", "a");
        phoneFile("nv/b.txt", "bb");
    }
};

// Keys go to the focused view: Enter opens the selected directory, Ctrl+A selects every row; the
// splitter moves the views.
TEST_F(ViewActionsTest, KeysTheSplitterAndTheViewModesDoWhatAPersonsWould)
{
    // The focus decides what ctrl-a does. After select-dir it is on the tree, so the first list
    // has no starred row; after "focus list" the same key stars all three. Enter on sub moves the
    // tree's star to sub, which is why nv is selected again before the second list. The state goes
    // from 1 to 3 with ViewList, and SplitterPos is 250 both times because the move to 10 is
    // refused.
    const KivexpRun result = run(R"(select-dir nv
ctrl-a            # the tree has the focus: nothing is selected
list
select sub
enter
tree
select-dir nv
focus list
ctrl-a
list
GetListState
ViewList
GetListState
splitter 250
layout
SplitterPos
splitter 10       # too near the edge: the splitter stays
SplitterPos
)");
    // Checked ahead of the output, so that a script that stopped early names its line before the
    // long comparison fails.
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    // Spacing counts in this comparison: a longer name or value widens its column in each row of
    // that list. In the layout the list begins at 255, five pixels beyond the tree's 250.
    EXPECT_EQ(result.out, R"(--- list: 3 rows, details
  Name   Size     Type       Modified                  Attributes  Mode    Links  Accessed                  Status Change
  sub             Directory
  a.txt  1 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  b.txt  2 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
--- tree
  /
    nv
*     sub
--- list: 3 rows, details
  Name   Size     Type       Modified                  Attributes  Mode    Links  Accessed                  Status Change
* sub             Directory
* a.txt  1 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
* b.txt  2 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
GetListState -> 1
GetListState -> 3
--- layout
tree 0,0 250x400
list 255,1 344x398
SplitterPos -> 250
SplitterPos -> 250
)");
}

// The detail columns reach beyond the list: a header click first scrolls the list sideways to the
// heading, as a person would, then sorts by it; a divider dragged makes its column as wide as asked.
// Attributes and Mode sort ascending (the link's mode before the item file's); Status Change clicked
// twice sorts descending, the directory's unknown time last.
TEST_F(ViewActionsTest, HeaderClicksReachEveryColumnAndDividersResizeThem)
{
    phoneFile("nv/c.txt", "ccc", 0x000000BF); // read-only, buffering prohibited: "RPC"
    phoneItem("nv/item.dat", "item");
    // The list gives the link 8 bytes, the length of its target path "nv/a.txt".
    phoneLink("nv/latest", "nv/a.txt");
    // Rows with equal values keep the order of the sort before. Attributes puts c.txt (RPC) ahead
    // of the UAC files, and the Mode sort that follows leaves it ahead of a.txt and b.txt, which
    // share its mode 100644. The files also share one Status Change time, so the two clicks on
    // that heading move only sub, to the end. Dropping an earlier header click would therefore
    // change the later lists.
    const KivexpRun result = run(R"(select-dir nv
columns
header Attributes
list
header Mode
list
header "Status Change"
header "Status Change"
columns
select a.txt
list
header Name
column-width Name 40
column-width "Status Change" 200
columns
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    // The widths add up to 870 and 434 are in view, so the farthest scroll is 870 - 434 = 436.
    // Attributes covers 410 to 470 and is cut by either end of the scroll. Narrowing Name to 40
    // leaves 790, and reaching the last divider there scrolls to 790 - 434 = 356. Widening Status
    // Change to 200 makes the total 850 but keeps 356, so that column, from 650 to 850, is cut at
    // 790.
    EXPECT_EQ(result.out, R"(--- columns: 870 pixels, 434 in view from 0
Name: 120, in view
Size: 80, in view
Type: 70, in view
Modified: 140, in view
Attributes: 60, partly in view
Mode: 60, out of view
Links: 60, out of view
Accessed: 140, out of view
Status Change: 140, out of view
--- list: 6 rows, details
  Name      Size     Type       Modified                  Attributes  Mode    Links  Accessed                  Status Change
  sub                Directory
  c.txt     3 bytes  File       Thu May 24 09:46:40 2007  RPC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  a.txt     1 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  b.txt     2 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  item.dat  4 bytes  Item File  Thu May 24 09:46:40 2007  UAC         160644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  latest    8 bytes  Link       Thu May 24 09:46:40 2007  UAC         120777  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
--- list: 6 rows, details
  Name      Size     Type       Modified                  Attributes  Mode    Links  Accessed                  Status Change
  sub                Directory
  c.txt     3 bytes  File       Thu May 24 09:46:40 2007  RPC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  a.txt     1 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  b.txt     2 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  latest    8 bytes  Link       Thu May 24 09:46:40 2007  UAC         120777  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  item.dat  4 bytes  Item File  Thu May 24 09:46:40 2007  UAC         160644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
--- columns: 870 pixels, 434 in view from 436
Name: 120, out of view
Size: 80, out of view
Type: 70, out of view
Modified: 140, out of view
Attributes: 60, partly in view
Mode: 60, in view
Links: 60, in view
Accessed: 140, in view
Status Change: 140, in view
--- list: 6 rows, details
  Name      Size     Type       Modified                  Attributes  Mode    Links  Accessed                  Status Change
  c.txt     3 bytes  File       Thu May 24 09:46:40 2007  RPC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
* a.txt     1 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  b.txt     2 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  latest    8 bytes  Link       Thu May 24 09:46:40 2007  UAC         120777  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  item.dat  4 bytes  Item File  Thu May 24 09:46:40 2007  UAC         160644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  sub                Directory
--- columns: 850 pixels, 434 in view from 356
Name: 40, out of view
Size: 80, out of view
Type: 70, out of view
Modified: 140, out of view
Attributes: 60, partly in view
Mode: 60, in view
Links: 60, in view
Accessed: 140, in view
Status Change: 200, partly in view
)");
}

} // namespace
} // namespace host::test
