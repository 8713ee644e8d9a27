/*
 * Exercises switching the control between two file systems of an emulated phone by writing the
 * FileSubsystemId property: 19 selects the primary one and 62 the alternate. The tests start the
 * control through the fixture, write or query the id, and then look at the tree, the phone's call
 * log, the message boxes and the interfaces handed to drags. A folder of a different name on each
 * side shows which file system the tree was read from. Emulator options and fault rules make a
 * switch fail, after which the property must read 19 again.
 */
#include "ControlFixture.h"

namespace control::test {
namespace {

using emulator::FaultRule;
using emulator::Presence;

class SubsystemTest : public ControlTest {
protected:
    // Later tests compare the whole tree with exact lists, so another entry added here on either
    // side would break them.
    void SetUp() override
    {
        ControlTest::SetUp();
        addDirectory(u"primary-only");
        ASSERT_EQ(phone.fileSystem(emulator::FileSystemSlot::Alternate).makeDirectory(u"alternate-only"),
                  emulator::FsError::None);
    }

    // Copies all the phone's options, lets the caller change the alternate part and writes the
    // whole set back, so the other settings keep their values. Changes from earlier calls in the
    // same test stay in force too.
    void setAlternate(const std::function<void(emulator::FileSystemOptions&)>& change)
    {
        auto options = phone.options();
        change(options.alternate);
        phone.setOptions(options);
    }
};

TEST_F(SubsystemTest, DragsReadThePhoneThroughTheCurrentSet)
{
    ASSERT_TRUE(startup());
    EXPECT_EQ(control->dragSource().fileSystem(), control->currentFileSystem());
    EXPECT_EQ(control->dragSource().utility(), control->currentUtility());
    put(u"PhoneReady", com::Variant(true));
    call(u"Explore", {com::Variant(u"")});
    // The drag source was already in use with the primary set; after the switch it must follow the
    // control and not keep the interfaces it had before.
    put(u"FileSubsystemId", com::Variant(com::LONG{62}));
    ASSERT_EQ(get(u"FileSubsystemId").asLong(), 62);
    EXPECT_EQ(control->dragSource().fileSystem(), control->currentFileSystem());
    EXPECT_EQ(control->dragSource().utility(), control->currentUtility());
    call(u"Shutdown", {com::Variant(com::LONG{0})});
    EXPECT_FALSE(control->dragSource().fileSystem());
    EXPECT_FALSE(control->dragSource().utility());
}

// A walk keeps the interfaces it took and asks before each entry whether they are still the current ones.
TEST_F(SubsystemTest, OnlyTheCurrentSetCountsAsTheCurrentFileSystem)
{
    ASSERT_TRUE(startup());
    // These pointers hold references across the switch, so the later comparisons are made with
    // live objects and not with addresses that could have been reused.
    const com::ComPtr<phone::IPhoneFileSystem> primary = control->currentFileSystem();
    const com::ComPtr<phone::IPhoneFileSystem2> primaryExtended = control->currentExtendedFileSystem();
    ASSERT_TRUE(primary && primaryExtended);
    EXPECT_TRUE(control->isCurrentFileSystem(primary.get(), primaryExtended.get()));
    // Both pointers have to match. The right file system with a null extended interface is not the
    // current set, and neither is a pair of nulls while a phone is connected.
    EXPECT_FALSE(control->isCurrentFileSystem(primary.get(), nullptr));
    EXPECT_FALSE(control->isCurrentFileSystem(nullptr, nullptr));

    put(u"FileSubsystemId", com::Variant(com::LONG{62}));
    ASSERT_EQ(get(u"FileSubsystemId").asLong(), 62);
    const com::ComPtr<phone::IPhoneFileSystem> alternate = control->currentFileSystem();
    const com::ComPtr<phone::IPhoneFileSystem2> alternateExtended = control->currentExtendedFileSystem();
    ASSERT_NE(alternate, primary);
    EXPECT_TRUE(control->isCurrentFileSystem(alternate.get(), alternateExtended.get()));
    EXPECT_FALSE(control->isCurrentFileSystem(primary.get(), primaryExtended.get()));

    call(u"Shutdown", {com::Variant(com::LONG{0})});
    EXPECT_FALSE(control->isCurrentFileSystem(alternate.get(), alternateExtended.get()));
    // After shutdown the current set is empty, so two nulls do match it. A true answer alone
    // therefore doesn't prove that there is a phone to call.
    EXPECT_TRUE(control->isCurrentFileSystem(nullptr, nullptr));
}

TEST_F(SubsystemTest, SwitchingProbesAndReloadsFromTheOtherSet)
{
    startAndExplore();
    // The selected folder exists only on the primary side. The switch has to start again at the
    // root, which the enumeration of "" below confirms.
    control->tree().SelectItem(control->tree().findItemByPath(u"primary-only"));
    // Clearing the log after start-up makes index 0 the first call of the switch itself.
    phone.callLog().clear();
    const int modifiedBefore = site->modifications;
    put(u"FileSubsystemId", com::Variant(com::LONG{62}));
    EXPECT_EQ(get(u"FileSubsystemId").asLong(), 62);
    // The probe comes before any directory is read, so a set that fails it never replaces the
    // tree.
    EXPECT_EQ(calls().at(0), "fs20.Probe()");
    EXPECT_EQ(calls().at(1), "fs20.EnumDirectories(\"\")");
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"/", "  alternate-only"}));
    EXPECT_GT(site->modifications, modifiedBefore);

    phone.callLog().clear();
    put(u"FileSubsystemId", com::Variant(com::LONG{62})); // the same value: nothing happens
    EXPECT_TRUE(calls().empty());

    put(u"FileSubsystemId", com::Variant(com::LONG{19}));
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"/", "  primary-only"}));
}

TEST_F(SubsystemTest, SwitchRevertsWhenTheSetCannotBeProbed)
{
    // Without a probe interface the switch is given up before any call reaches the phone's log,
    // and the user is told nothing.
    setAlternate([](emulator::FileSystemOptions& alternate) { alternate.offersProbeInterface = false; });
    startAndExplore();
    phone.callLog().clear();
    put(u"FileSubsystemId", com::Variant(com::LONG{62}));
    EXPECT_EQ(get(u"FileSubsystemId").asLong(), 19);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(desktop.messageBoxes().empty());
}

TEST_F(SubsystemTest, UnsupportedSubsystemIsExplainedAndOtherProbeFailuresAreSilent)
{
    startAndExplore();
    // This one code brings up the message box; the different code used further down leaves the
    // switch just as undone but silent.
    phone.faults().add(FaultRule{.method = "Probe", .hresult = static_cast<com::HRESULT>(0x80044FC8u)});
    desktop.answerMessageBox(ui::IDOK, u"This phone probably does not support this file subsystem. If no files are "
                                       u"displayed, this is likely the reason");
    put(u"FileSubsystemId", com::Variant(com::LONG{62}));
    EXPECT_EQ(get(u"FileSubsystemId").asLong(), 19);
    ASSERT_EQ(desktop.messageBoxes().size(), 1u);
    EXPECT_EQ(desktop.messageBoxes()[0].flags, ui::MB_OK);
    EXPECT_EQ(desktop.messageBoxes()[0].caption, u"HARL KIV Explorer");

    // The first rule is not cleared. That the box count stays at 1 shows the second switch met the
    // new code and not the earlier one.
    phone.faults().add(FaultRule{.method = "Probe", .hresult = static_cast<com::HRESULT>(0x80004005u)});
    put(u"FileSubsystemId", com::Variant(com::LONG{62}));
    EXPECT_EQ(get(u"FileSubsystemId").asLong(), 19);
    EXPECT_EQ(desktop.messageBoxes().size(), 1u);
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"/", "  primary-only"}));
}

TEST_F(SubsystemTest, IsFileSystemSupportedProbesWithoutSwitching)
{
    ASSERT_TRUE(startup());
    phone.callLog().clear();
    EXPECT_TRUE(call(u"IsFileSystemSupported", {com::Variant(com::LONG{62})}).asBool());
    // The exact list fixes the order of the three calls and shows that no directory is read, so
    // the question leaves the tree and the current id alone.
    EXPECT_EQ(calls(), (std::vector<std::string>{"fs20.GetAvailable()", "fs20.PrepareProbe()", "fs20.Probe()"}));
    EXPECT_EQ(get(u"FileSubsystemId").asLong(), 19);
    EXPECT_TRUE(call(u"IsFileSystemSupported", {com::Variant(com::LONG{19})}).asBool());

    phone.faults().add(FaultRule{.method = "PrepareProbe"}); // ignored
    EXPECT_TRUE(call(u"IsFileSystemSupported", {com::Variant(com::LONG{62})}).asBool());
    // Unlike a failed PrepareProbe, a failed Probe decides the answer.
    phone.faults().add(FaultRule{.method = "Probe"});
    EXPECT_FALSE(call(u"IsFileSystemSupported", {com::Variant(com::LONG{62})}).asBool());

    setAlternate([](emulator::FileSystemOptions& alternate) { alternate.available = false; });
    EXPECT_FALSE(call(u"IsFileSystemSupported", {com::Variant(com::LONG{62})}).asBool());
    // Availability is restored in the same change, because the false set just before would
    // otherwise carry over.
    setAlternate([](emulator::FileSystemOptions& alternate) {
        alternate.available = true;
        alternate.offersProbeInterface = false;
    });
    EXPECT_FALSE(call(u"IsFileSystemSupported", {com::Variant(com::LONG{62})}).asBool());
}

} // namespace
} // namespace control::test
