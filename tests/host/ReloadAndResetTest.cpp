/*
 * Checks the requests and commands sent to the phone when the view is reloaded, when something is
 * deleted and when the phone is reset. Both tests read the call log in steps, since each dump
 * shows just the calls made after the one before it.
 */
#include "HostFixture.h"

namespace host::test {
namespace {

class ReloadAndResetTest : public HostTest {
protected:
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneDirectory("nv/sub");
        phoneFile("nv/data.bin", "phone bytes");
    }
};

TEST_F(ReloadAndResetTest, ReloadSyncsTheRootFirstAndKeepsTheSelectedDirectory)
{
    const KivexpRun result = run(R"(select-dir nv/sub
OptionMask = 0x180
ReloadUI null
calls SendRequest
tree
ReloadUI "nv"
tree
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    // Reloading with null keeps the tree rooted at "/", while "nv" makes that directory the root;
    // nv/sub stays selected in both.
    EXPECT_EQ(result.out, R"(--- calls
diag.SendRequest(8, 4B 13 30 00 01 00 2F 00, 1, 0, 2000, 14) -> 0x00000000
diag.SendRequest(12, 4B 13 31 00 01 00 EE FF C0 00 2F 00, 1, 0, 2000, 11) -> 0x00000000
--- tree
  /
    nv
*     sub
--- tree
  nv
*   sub
)");
}

TEST_F(ReloadAndResetTest, TheControlTakesThePhoneOfflineToDeleteAndResetsItWhenAskedOrAtShutdown)
{
    // The first deletion sends command 4 and ResetPhone sends 5 without asking. The second
    // deletion sends 4 again, so Shutdown finds the phone offline and asks; the last Yes answers
    // that question and sends 5. The tree is empty after the shutdown.
    const KivexpRun result = run(R"(OptionMask = 0x004
select-dir nv
select data.bin
box Yes
Delete
calls SendPhoneCommand
events
ResetPhone
calls SendPhoneCommand
select-dir nv/sub
box Yes
context tree "Delete"
box Yes
Shutdown 1
boxes
calls SendPhoneCommand
tree
)");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, R"(Delete -> TRUE
--- calls
device.SendPhoneCommand(4, 0, 0) -> 0x00000000
--- events
AllowedOperations 0x14F
AllowedOperations 0x17F
DebugMessage Beginning the Delete operation
DebugMessage Starting the DeleteFile operation
DebugMessage __FSU
ResetPhone -> TRUE
--- calls
device.SendPhoneCommand(5, 0, 0) -> 0x00000000
--- message boxes
message box "HARL KIV Explorer" question Yes/No: Are you sure you want to delete the file data.bin? -> Yes
message box "HARL KIV Explorer" question Yes/No: Are you sure you want to delete the directory nv/sub? -> Yes
message box "HARL KIV Explorer" question Yes/No: HARL KIV Explorer previously set the phone to an offline mode while performing a file system operation.  Do you wish to reset the phone at this time? -> Yes
--- calls
device.SendPhoneCommand(4, 0, 0) -> 0x00000000
device.SendPhoneCommand(5, 0, 0) -> 0x00000000
--- tree
)");
}

} // namespace
} // namespace host::test
