/*
 * Drives the emulated phone through its COM interfaces: which objects it hands out for an id, how
 * the options take an interface or a whole file system away, and what commands do to its state.
 * Ids 14 and 18 belong to the primary file system and its utility, 20 and 19 to the alternate
 * ones. The tests set options first, then fetch objects and check the interface they get or the
 * error that is raised.
 */
#include "EmulatorFixture.h"

#include "phone/PhoneConstants.h"
#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhoneFileSystem3Calls.h"
#include "phone/PhoneFileSystemCalls.h"

namespace emulator::test {
namespace {

using PhoneDeviceTest = EmulatorTest;

TEST_F(PhoneDeviceTest, HandsOutTheFileSystemAndUtilityObjectsOfBothSets)
{
    for (com::LONG id : {14, 20}) {
        const auto object = phone::getFileSystemObject(device.get(), id);
        EXPECT_TRUE(object.as<phone::IPhoneFileSystem>()) << id;
        EXPECT_TRUE(object.as<phone::IPhoneFileSystem2>()) << id;
        EXPECT_TRUE(object.as<phone::IPhoneFileSystem3>()) << id;
        EXPECT_FALSE(object.as<phone::IPhoneFileUtility>()) << id;
    }
    for (com::LONG id : {18, 19})
        EXPECT_TRUE(phone::getFileSystemObject(device.get(), id).as<phone::IPhoneFileUtility>()) << id;
    // An id that names neither a file system nor a utility raises an error; no empty object comes
    // back.
    EXPECT_EQ(raised([&] { (void)phone::getFileSystemObject(device.get(), 15); }), com::E_INVALIDARG);
    EXPECT_TRUE(emu.phoneObject().as<phone::IPhoneDiagChannel>());
}

TEST_F(PhoneDeviceTest, EachFileSystemWorksOnItsOwnTree)
{
    // Made through id 20 only: if both slots worked on one tree, the primary one would show the
    // directory too.
    phone::makeDirectory(fileSystem(20).get(), u"alt");
    EXPECT_TRUE(emu.fileSystem(FileSystemSlot::Alternate).entry(u"alt"));
    EXPECT_FALSE(emu.fileSystem(FileSystemSlot::Primary).entry(u"alt"));
}

TEST_F(PhoneDeviceTest, APhoneThatIsNotExtendedLacksTheInterfaceOrSaysSo)
{
    // Two ways not to be extended: the primary object lacks the interface altogether, while the
    // alternate one is asked and answers no.
    changeOptions([](PhoneOptions& options) {
        options.primary.offersExtendedInterface = false;
        options.alternate.extended = false;
    });
    EXPECT_FALSE(phone::getFileSystemObject(device.get(), 14).as<phone::IPhoneFileSystem2>());
    EXPECT_FALSE(phone::isExtendedFileSystem(fileSystem(20).get()));
    changeOptions([](PhoneOptions& options) { options.primary = options.alternate = FileSystemOptions{}; });
    EXPECT_TRUE(phone::isExtendedFileSystem(fileSystem(14).get()));
}

TEST_F(PhoneDeviceTest, AnUnsupportedAlternateFileSystemAnswersEveryCallSo)
{
    changeOptions([](PhoneOptions& options) { options.alternate.presence = Presence::Unsupported; });
    const auto fs = fileSystem(20);
    // Unsupported is not absent: the object and its interfaces are still handed out, and the error
    // comes only from the calls made on them.
    com::ComPtr<phone::IPhoneFileSystem3> probing;
    ASSERT_EQ(fs.as<phone::IPhoneFileSystem3>(probing), com::S_OK);
    EXPECT_EQ(raised([&] { (void)phone::probe(probing.get()); }), phone::kUnsupportedSubsystem);
    EXPECT_EQ(raised([&] { phone::makeDirectory(fs.get(), u"x"); }), phone::kUnsupportedSubsystem);
    // Availability is answered with false, not with the error the other calls raise, and the
    // primary file system goes on working beside it.
    EXPECT_FALSE(phone::getAvailable(fs.get()));
    EXPECT_EQ(phone::probe(fileSystem(14).get()), 1);
    EXPECT_TRUE(phone::getAvailable(fileSystem(14).get()));
}

TEST_F(PhoneDeviceTest, AnAbsentAlternateFileSystemHasNoObjects)
{
    changeOptions([](PhoneOptions& options) { options.alternate.presence = Presence::Absent; });
    for (com::LONG id : {20, 19})
        EXPECT_EQ(raised([&] { (void)phone::getFileSystemObject(device.get(), id); }), phone::kUnsupportedSubsystem);
}

TEST_F(PhoneDeviceTest, ProbeInterfaceAndUtilitiesCanBeMissing)
{
    changeOptions([](PhoneOptions& options) {
        options.primary.offersProbeInterface = false;
        options.primary.utilityPresent = false;
    });
    EXPECT_FALSE(phone::getFileSystemObject(device.get(), 14).as<phone::IPhoneFileSystem3>());
    com::ComPtr<phone::IPhoneFileUtility> util;
    // Id 18 still gives an object when the utility is missing. What fails is the query for the
    // interface, so the error is a returned E_NOINTERFACE and not a raised one.
    EXPECT_EQ(phone::getFileSystemObject(device.get(), 18).as<phone::IPhoneFileUtility>(util), com::E_NOINTERFACE);
    // Only the primary options were changed, so the alternate file system keeps its probe
    // interface.
    EXPECT_EQ(phone::prepareProbe(fileSystem(20).as<phone::IPhoneFileSystem3>().get()), 1);
}

TEST_F(PhoneDeviceTest, OfflineAndResetCommandsChangeThePhonesState)
{
    EXPECT_FALSE(emu.isOffline());
    phone::sendPhoneCommand(device.get(), phone::commands::kOffline);
    EXPECT_TRUE(emu.isOffline());
    // A reset also ends the offline state, and the count of 1 after both commands shows that going
    // offline is not counted as a reset.
    phone::sendPhoneCommand(device.get(), phone::commands::kReset);
    EXPECT_FALSE(emu.isOffline());
    EXPECT_EQ(emu.resetCount(), 1u);
    EXPECT_EQ(raised([&] { phone::sendPhoneCommand(device.get(), 6); }), com::E_INVALIDARG);
}

TEST_F(PhoneDeviceTest, APhoneThatNeedsOfflineRefusesChangesUntilSwitched)
{
    changeOptions([](PhoneOptions& options) { options.changesNeedOffline = true; });
    const auto fs = fileSystem(20);
    EXPECT_EQ(raised([&] { phone::makeDirectory(fs.get(), u"x"); }), phoneFailure(216)); // busy
    EXPECT_TRUE(phone::isDirectoryEmpty(fs.get(), u"")); // reading is never refused
    phone::sendPhoneCommand(device.get(), phone::commands::kOffline);
    // The same object that was refused above now succeeds, so the phone's state is looked at on
    // each change and not when the object is fetched.
    phone::makeDirectory(fs.get(), u"x");
    EXPECT_TRUE(emu.fileSystem(FileSystemSlot::Alternate).entry(u"x"));
}

TEST_F(PhoneDeviceTest, StartupValuesComeFromTheOptions)
{
    changeOptions([](PhoneOptions& options) {
        options.startupValueA = 7;
        // Negative, so that a sign lost on the way would show.
        options.startupValueB = -2;
    });
    EXPECT_EQ(phone::readStartupValueA(device.get()), 7);
    EXPECT_EQ(phone::readStartupValueB(device.get()), -2);
}

} // namespace
} // namespace emulator::test
