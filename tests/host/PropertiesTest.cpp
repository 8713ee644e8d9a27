/*
 * Drives the Properties sheet of a phone file through its attribute and time pages, then checks
 * what the phone stored and what the list shows. The sheet's answers are set up before the context
 * command that opens it.
 */
#include "HostFixture.h"

namespace host::test {
namespace {

class PropertiesTest : public HostTest {
protected:
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneFile("nv/data.bin", "phone bytes");
    }
};

TEST_F(PropertiesTest, TheSheetSetsTheAttributesAndTheChangeDateOnThePhone)
{
    const KivexpRun result = run(R"(select-dir nv
select data.bin
sheet "data.bin Properties"
  page "Attributes"
  click "Read Only"
  page "Time"
  click 261
  pick 263 2008-02-29
  pick 262 13:45:30
  ok
end
context list "Properties..."
phone-entry nv/data.bin
list
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    // The phone time 888327930 plus 315964800, the seconds from 1970 to 1980, is 1204292730, the
    // picked 29 February 2008 13:45:30. The list shows this time as the status change, although
    // the entry's own changed field stays 1200000000.
    EXPECT_EQ(result.out, R"(--- phone entry nv/data.bin
kind file
size 11
attributes 0x000100BF
phone time 888327930
mode 0100644
links 1
accessed 1180003600
modified 1180000000
changed 1200000000
--- list: 1 row, details
  Name      Size      Type  Modified                  Attributes  Mode    Links  Accessed                  Status Change
* data.bin  11 bytes  File  Thu May 24 09:46:40 2007  RAC         100644  1      Thu May 24 10:46:40 2007  Fri Feb 29 13:45:30 2008
)");
}

TEST_F(PropertiesTest, AChangeDateAfter2106IsListedAsItself)
{
    // Unsigned 32-bit seconds from 1970 end in February 2106, but counted from 1980 they last
    // until 12 February 2116, so this date still fits.
    const KivexpRun result = run(R"(select-dir nv
select data.bin
sheet "data.bin Properties"
  page "Time"
  click 261
  pick 263 2116-02-07
  pick 262 12:00:00
  ok
end
context list "Properties..."
list
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, R"(--- list: 1 row, details
  Name      Size      Type  Modified                  Attributes  Mode    Links  Accessed                  Status Change
* data.bin  11 bytes  File  Thu May 24 09:46:40 2007  UAC         100644  1      Thu May 24 10:46:40 2007  Fri Feb 07 12:00:00 2116
)");
}

} // namespace
} // namespace host::test
