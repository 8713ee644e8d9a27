/*
 * Makes directories and a link through their dialogs, and checks the tree, the list and the
 * phone's files. The dialog answers are scripted before the command that opens the dialog.
 */
#include "HostFixture.h"

namespace host::test {
namespace {

class DirectoriesAndLinksTest : public HostTest {
protected:
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneFile("nv/data.bin", "phone bytes");
    }
};

TEST_F(DirectoriesAndLinksTest, NewDirFromTheTreesMenuMakesEveryMissingDirectoryAndNewLinkPointsAtAFile)
{
    // Making the directory leaves the tree on nv/sub/deeper, so nv is selected again before the
    // link is made and listed. The link's times are the fixture's phone clock, 1'200'000'000 or 10
    // January 2008 21:20:00 UTC, while data.bin keeps its recorded ones.
    const KivexpRun result = run(R"(select-dir nv
dialog "Create Directory"
  type 1028 "/nv/sub/deeper"
  ok
end
context tree "New/Directory..."
tree
select-dir nv
focus list
dialog 286
  type 258 "nv/latest"
  type 1029 "nv/data.bin"
  ok
end
NewLink
list
phone-files
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, R"(--- tree
  /
    nv
      sub
*       deeper
NewLink -> TRUE
--- list: 3 rows, details
  Name      Size      Type       Modified                  Attributes  Mode    Links  Accessed                  Status Change
  data.bin  11 bytes  File       Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Thu May 24 09:47:40 2007
  sub                 Directory
  latest    11 bytes  Link       Thu Jan 10 21:20:00 2008  UAC         120777  1      Thu Jan 10 21:20:00 2008  Thu Jan 10 21:20:00 2008
--- phone files
dir nv
file nv/data.bin (11 bytes, attributes 0x000100FF)
link nv/latest -> nv/data.bin
dir nv/sub
dir nv/sub/deeper
)");
}

} // namespace
} // namespace host::test
