#include "ControlFixture.h"

namespace control::test {
namespace {

using emulator::FaultRule;
using emulator::Presence;

TEST_F(ControlTest, StartupObtainsBothSetsAndReadsTheStartupValues)
{
    EXPECT_TRUE(startup());
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "device.GetFileSystemObject(14, 0)",
                           "device.GetFileSystemObject(20, 0)",
                           // asked of the current set, the primary one
                           "fs14.IsExtendedFileSystem()",
                           "device.GetFileSystemObject(18, 0)",
                           "device.GetFileSystemObject(19, 0)",
                           "device.ReadStartupValueB()",
                           "device.ReadStartupValueA()",
                           "fs14.IsExtendedFileSystem()",
                       }));
    EXPECT_TRUE(control->tree().linksSupported());
    EXPECT_TRUE(control->list().linksSupported());
    EXPECT_GE(site->invalidations, 1);
}

TEST_F(ControlTest, StartupFailsAtEachStep)
{
    struct Case {
        const char* what;
        std::function<void(emulator::PhoneEmulator&)> arrange;
    };
    const Case cases[] = {
        {"no primary file system",
         [](emulator::PhoneEmulator& phone) {
             auto options = phone.options();
             options.primary.presence = Presence::Absent;
             phone.setOptions(options);
         }},
        {"no alternate file system",
         [](emulator::PhoneEmulator& phone) {
             auto options = phone.options();
             options.alternate.presence = Presence::Absent;
             phone.setOptions(options);
         }},
        {"startup value B refused",
         [](emulator::PhoneEmulator& phone) { phone.faults().add(FaultRule{.method = "ReadStartupValueB"}); }},
        {"startup value A refused",
         [](emulator::PhoneEmulator& phone) { phone.faults().add(FaultRule{.method = "ReadStartupValueA"}); }},
        {"utility object refused",
         [](emulator::PhoneEmulator& phone) {
             phone.faults().add(FaultRule{.method = "GetFileSystemObject", .after = 2});
         }},
    };
    for (const Case& c : cases) {
        emulator::PhoneEmulator phone;
        c.arrange(phone);
        const com::ComPtr<CKIVExpCtl> fresh = com::make<CKIVExpCtl>();
        fresh->SetClientSite(site.get());
        ASSERT_NE(fresh->CreateControl(), nullptr);
        EXPECT_FALSE(fresh->StartupEx(phone.phoneObject().get())) << c.what;
        fresh->SetClientSite(nullptr);
    }
}

TEST_F(ControlTest, StartupWithAnObjectThatIsNoPhoneFailsAndExploreThenDoesNothing)
{
    const com::ComPtr<TestSite> notAPhone = com::make<TestSite>(desktop);
    EXPECT_FALSE(call(u"StartupEx", {com::Variant(static_cast<com::IUnknown*>(notAPhone.get()))}).asBool());
    call(u"Explore", {com::Variant(u"")});
    EXPECT_EQ(control->tree().GetCount(), 0u);
    EXPECT_EQ(control->list().GetItemCount(), 0);
    EXPECT_TRUE(calls().empty());
}

TEST_F(ControlTest, StartupWithoutExtensionLeavesLinksUnsupported)
{
    auto options = phone.options();
    options.primary.extended = false;
    options.alternate.extended = false;
    phone.setOptions(options);
    EXPECT_TRUE(startup());
    EXPECT_FALSE(control->tree().linksSupported());
}

TEST_F(ControlTest, ShutdownReleasesThePhoneAndEmptiesTheViews)
{
    addDirectory(u"abc");
    startAndExplore();
    ASSERT_EQ(treeLines().size(), 2u);
    call(u"Shutdown", {com::Variant(com::LONG{1})});
    EXPECT_EQ(control->tree().GetCount(), 0u);
    EXPECT_EQ(control->records().count(), 0u);
    EXPECT_FALSE(control->phoneDevice());
    EXPECT_FALSE(control->currentFileSystem());
    phone.callLog().clear();
    call(u"Explore", {com::Variant(u"")});
    EXPECT_TRUE(calls().empty()); // nothing left to call
}

TEST_F(ControlTest, ShutdownOffersTheResetOnlyWhenTheControlTookThePhoneOfflineAndThePhoneIsReady)
{
    startAndExplore();
    control->setOfflineByControl(true);
    call(u"Shutdown", {com::Variant(com::LONG{0})}); // the host says the phone is gone: no question
    EXPECT_TRUE(desktop.messageBoxes().empty());
    EXPECT_FALSE(control->offlineByControl());

    ASSERT_TRUE(startup());
    control->setOfflineByControl(true);
    desktop.answerMessageBox(ui::IDYES,
        u"HARL KIV Explorer previously set the phone to an offline mode while performing a file system operation."
        u"  Do you wish to reset the phone at this time?");
    call(u"Shutdown", {com::Variant(com::LONG{1})});
    EXPECT_EQ(phone.resetCount(), 1u);
    EXPECT_EQ(desktop.messageBoxes().back().flags, ui::MB_YESNO | ui::MB_ICONQUESTION);
    EXPECT_FALSE(control->offlineByControl());

    ASSERT_TRUE(startup());
    control->setOfflineByControl(true);
    desktop.answerMessageBox(ui::IDNO);
    call(u"Shutdown", {com::Variant(com::LONG{1})});
    EXPECT_EQ(phone.resetCount(), 1u);
    EXPECT_FALSE(control->offlineByControl());
}

} // namespace
} // namespace control::test
