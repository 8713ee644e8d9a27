/*
 * Checks the command that takes the phone offline before a change and the reset that ends this
 * state. EnsureOffline sends the command if the option mask asks for it and, on success, sets the
 * control's offline flag; a successful ResetPhone clears the flag again. The tests inject faults
 * into the emulated phone and compare its call log, the flag, and the dialogs and messages that
 * appear.
 */
#include "ControlFixture.h"

#include "operations/OfflineMode.h"

namespace control::test {
namespace {

using emulator::FaultRule;

// The phone's error number is added to a fixed base: 102 (0x66) gives 0x80042066, and the message
// shows it as 102 again.
constexpr com::HRESULT failure(int code)
{
    return static_cast<com::HRESULT>(0x80042000u + static_cast<unsigned>(code));
}

TEST_F(ControlTest, OfflineCommandIsSentOnlyWhenTheOptionAsksAndBeforeEveryChange)
{
    ASSERT_TRUE(startup());
    // Drops whatever startup logged, so that the log holds only what EnsureOffline sends.
    phone.callLog().clear();
    EXPECT_TRUE(operations::EnsureOffline(*control));
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(control->offlineByControl());

    put(u"OptionMask", com::Variant(com::LONG{0x004}));
    EXPECT_TRUE(operations::EnsureOffline(*control));
    // A flag that is already set does not spare the command: two calls send it twice.
    EXPECT_TRUE(operations::EnsureOffline(*control));
    EXPECT_EQ(calls(), (std::vector<std::string>{"device.SendPhoneCommand(4, 0, 0)", "device.SendPhoneCommand(4, 0, 0)"}));
    EXPECT_TRUE(control->offlineByControl());
    EXPECT_TRUE(phone.isOffline());
    EXPECT_TRUE(desktop.shown().empty()); // the wait cursor only, no dialog
}

TEST_F(ControlTest, AFailedOfflineCommandStopsTheChangeAndKeepsTheFlag)
{
    ASSERT_TRUE(startup());
    put(u"OptionMask", com::Variant(com::LONG{0x004}));
    // The rule as written fails one call only, which is why the second EnsureOffline below
    // succeeds without the rule being removed.
    phone.faults().add(FaultRule{.method = "SendPhoneCommand", .hresult = failure(102)});
    const std::u16string text = u"An error occurred while trying to issue an Offline command to the phone.\n\n"
                                u"Error Code: (102): Reserved (busy)";
    desktop.answerMessageBox(ui::IDOK, text);
    EXPECT_FALSE(operations::EnsureOffline(*control));
    EXPECT_FALSE(control->offlineByControl());
    EXPECT_EQ(desktop.messageBoxes().at(0).flags, ui::MB_OK | ui::MB_ICONERROR);
    // The host's debug event carries the same text as the message box.
    EXPECT_EQ(sink->debugMessages(), std::vector<std::string>{narrow(text)});
    EXPECT_TRUE(operations::EnsureOffline(*control)); // a later success sets it
    EXPECT_TRUE(control->offlineByControl());
}

TEST_F(ControlTest, ResetPhoneClearsTheFlagAndTheResetBitOfTheMask)
{
    ASSERT_TRUE(startup());
    put(u"PhoneReady", com::Variant(true));
    control->setOfflineByControl(true);
    // Bit 0x080 of the operation mask follows the offline flag, so it has to be gone once the
    // reset has cleared the flag.
    EXPECT_EQ(control->operationMask() & 0x080, 0x080);
    // Clears earlier entries so that the two left are the wait dialog's opening and its closing,
    // in that order.
    desktop.clearRecord();
    EXPECT_TRUE(call(u"ResetPhone").asBool());
    EXPECT_EQ(phone.resetCount(), 1u);
    EXPECT_FALSE(control->offlineByControl());
    EXPECT_EQ(control->operationMask() & 0x080, 0);
    const std::vector<std::u16string> record = desktop.record();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_NE(record[0].find(u"\"Issuing Reset command to the phone.\""), std::u16string::npos);
    EXPECT_NE(record[1].find(u"closed"), std::u16string::npos);
}

TEST_F(ControlTest, ARefusedResetShowsItsMessageAndKeepsTheFlag)
{
    ASSERT_TRUE(startup());
    control->setOfflineByControl(true);
    phone.faults().add(FaultRule{.method = "SendPhoneCommand", .hresult = failure(101)});
    desktop.answerMessageBox(ui::IDOK, u"An error occurred while trying to issue a Phone Reset command to the phone."
                                       u"\n\nError Code: (101): File System Device Failure");
    EXPECT_FALSE(call(u"ResetPhone").asBool());
    EXPECT_TRUE(control->offlineByControl());
    // The wait dialog went before the message came.
    const std::vector<std::u16string> record = desktop.record();
    // Stops here if entries are missing, because the lines below index the record directly.
    ASSERT_GE(record.size(), 3u);
    EXPECT_NE(record[1].find(u"closed"), std::u16string::npos);
    // A search with rfind from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(record[2].rfind(u"message box", 0), 0u);
}

} // namespace
} // namespace control::test
