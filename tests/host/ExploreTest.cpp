/*
 * Walks through the tree and the list as a person would: the root first, then one directory, then
 * a selection and a sort. SetUp puts one entry of each kind into nv, so a single list shows how
 * each is displayed. The script dumps the views after each step, and the whole output is compared,
 * so a step that disturbs an earlier state shows up in the next dump.
 */
#include "HostFixture.h"

namespace host::test {
namespace {

class ExploreTest : public HostTest {
protected:
    // The root gets nv and readme.txt, hence two rows; nv gets a directory, a file, an item and a
    // link, hence four. The modes in the list follow from the kind, such as 100644 for a file and
    // 160644 for an item.
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneDirectory("nv/config");
        phoneFile("nv/data.bin", "phone bytes");
        phoneItem("nv/item.dat", "item");
        phoneLink("nv/latest", "nv/data.bin");
        phoneFile("readme.txt", "read me");
    }
};

TEST_F(ExploreTest, ShowsTheTreeAndTheListsOfTheDirectoriesAPersonSelects)
{
    // The events are dumped before any row is selected, which keeps the selection's own events out
    // of them. Clicking the Size header orders nv as config with no size, item.dat with 4 bytes,
    // then data.bin and latest with 11 each; these two tie and stay in their former order.
    const KivexpRun result = run(R"(tree
list
select-dir nv
tree
list
events
select data.bin latest
list
header Size
list
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    // Sorting by size puts the directory first and keeps the selection.
    EXPECT_EQ(result.out, R"(--- tree
* /
    nv
      config
--- list: 2 rows, details
  Name        Size     Type       Modified                  Attributes  Mode    Links  Accessed                  Status Change
  nv                   Directory
  readme.txt  7 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
--- tree
  /
*   nv
      config
--- list: 4 rows, details
  Name      Size      Type       Modified                  Attributes  Mode    Links  Accessed                  Status Change
  config              Directory
  data.bin  11 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  item.dat  4 bytes   Item File  Thu May 24 09:46:40 2007  UAC         160644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  latest    11 bytes  Link       Thu May 24 09:46:40 2007  UAC         120777  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
--- events
AllowedOperations 0x14F
--- list: 4 rows, details
  Name      Size      Type       Modified                  Attributes  Mode    Links  Accessed                  Status Change
  config              Directory
* data.bin  11 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  item.dat  4 bytes   Item File  Thu May 24 09:46:40 2007  UAC         160644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
* latest    11 bytes  Link       Thu May 24 09:46:40 2007  UAC         120777  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
--- list: 4 rows, details
  Name      Size      Type       Modified                  Attributes  Mode    Links  Accessed                  Status Change
  config              Directory
  item.dat  4 bytes   Item File  Thu May 24 09:46:40 2007  UAC         160644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
* data.bin  11 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
* latest    11 bytes  Link       Thu May 24 09:46:40 2007  UAC         120777  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
)");
}

} // namespace
} // namespace host::test
