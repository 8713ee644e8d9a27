#include "HostFixture.h"

namespace host::test {
namespace {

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
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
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

} // namespace
} // namespace host::test
