#include "ApartmentBoundFileSystem.h"
#include "WorkerFixture.h"

#include "emulator/PhoneProxies.h"
#include "platform/com/Marshal.h"

#include <algorithm>

namespace phone::test {
namespace {

using Calls = std::vector<std::string>;

// The runners with a file system that lives in a server's apartment: the test thread and the worker
// reach it only through proxies.
class ApartmentBoundPhoneTest : public WorkerTest {
protected:
    void SetUp() override
    {
        WorkerTest::SetUp();
        const auto inner = fileSystem.as<IPhoneFileSystem2>();
        ASSERT_TRUE(inner);
        com::ComPtr<com::IStream> packet;
        ASSERT_EQ(server.run([&] {
            bound = com::make<ApartmentBoundFileSystem>(inner);
            return com::CoMarshalInterThreadInterfaceInStream(IPhoneFileSystem::iid,
                                                              static_cast<IPhoneFileSystem*>(bound.get()),
                                                              packet.put());
        }),
                  com::S_OK);
        ASSERT_EQ(com::CoGetInterfaceAndReleaseStream(packet.detach(), IPhoneFileSystem::iid, proxy.putVoid()),
                  com::S_OK);
        ASSERT_NE(proxy.get(), static_cast<IPhoneFileSystem*>(bound.get()));
    }

    void TearDown() override
    {
        proxy.reset();
        WorkerTest::TearDown();
    }

    emulator::PhoneProxies proxies;
    ServerApartment server;
    com::ComPtr<ApartmentBoundFileSystem> bound; // for looking only; it is called through the proxy
    com::ComPtr<IPhoneFileSystem> proxy;
};

TEST_F(ApartmentBoundPhoneTest, AReadOnTheWorkerReachesTheFileSystemOnlyOnItsOwnThread)
{
    addFile(u"photo.jpg", 50'000);
    const com::ComPtr<com::IStream> target = memoryStream();
    RecordingProgress bar;
    com::LONG count = -1;
    EXPECT_TRUE(CKivWorker().ReadOnWorker(proxy, u"photo.jpg", count, target, &bar));
    EXPECT_EQ(count, 50'000);
    EXPECT_EQ(contents(*target), pattern(50'000));
    ASSERT_FALSE(bar.positions.empty());
    EXPECT_EQ(bar.positions.back(), 50'000u);

    // Every call came on the file system's own thread: the progress restart and the polls from the
    // test thread, the read from the worker.
    Calls seen = bound->calls();
    EXPECT_EQ(seen.front(), "SetProgress");
    seen.erase(std::remove(seen.begin(), seen.end(), "GetProgress"), seen.end());
    EXPECT_EQ(seen, (Calls{"SetProgress", "ReadFile"}));
    EXPECT_EQ(calls("ReadFile"), (Calls{"fs14.ReadFile(\"photo.jpg\")"}));
}

TEST_F(ApartmentBoundPhoneTest, AWriteOnTheWorkerReachesTheFileSystemOnlyOnItsOwnThread)
{
    addFile(u"notes.txt", 10);
    const auto data = pattern(20'000);
    EXPECT_TRUE(CKivWorker().WriteOnWorker(proxy, u"notes.txt", true, memoryStream(data), nullptr));
    EXPECT_EQ(phoneFile(u"notes.txt"), data);
    EXPECT_EQ(bound->calls(), (Calls{"SetProgress", "WriteFile"}));
}

TEST_F(ApartmentBoundPhoneTest, AFailureOnTheServersThreadIsRaisedOnTheCallingThread)
{
    com::LONG count = 0;
    // What the phone answers when asked directly.
    const com::HRESULT missing = fileSystem->ReadFile(com::Bstr(u"missing.bin").get(), &count, memoryStream().get());
    ASSERT_TRUE(com::FAILED(missing));
    EXPECT_EQ(raised([&] { (void)CKivWorker().ReadOnWorker(proxy, u"missing.bin", count, memoryStream(), nullptr); }),
              missing);
    EXPECT_EQ(bound->calls(), (Calls{"SetProgress", "ReadFile"}));
}

// The emulator's own phone on a server thread, as kivexp's option puts it: the bar still moves while a
// slow transfer runs, since the server serves the polls between its chunks.
TEST(PhoneOnAServerThreadTest, TheBarMovesWhileASlowReadRuns)
{
    const com::Apartment apartment;
    emulator::PhoneEmulator emu;
    emu.runOnServerThread();
    ASSERT_EQ(emu.fileSystem().writeFile(u"video.mp4", false, emulator::attributes::kDefault, pattern(300'000)),
              emulator::FsError::None);
    emulator::PhoneOptions options = emu.options();
    options.primary.bytesPerSecond = 300'000; // a second
    emu.setOptions(options);

    com::ComPtr<IPhoneDevice> device;
    ASSERT_EQ(emu.phoneObject().as<IPhoneDevice>(device), com::S_OK);
    com::ComPtr<IPhoneFileSystem> fileSystem;
    ASSERT_EQ(getFileSystemObject(device.get(), 14).as<IPhoneFileSystem>(fileSystem), com::S_OK);

    RecordingProgress bar;
    com::LONG count = 0;
    const com::ComPtr<com::IStream> target = memoryStream();
    EXPECT_TRUE(CKivWorker().ReadOnWorker(fileSystem, u"video.mp4", count, target, &bar));
    EXPECT_EQ(count, 300'000);
    EXPECT_EQ(contents(*target), pattern(300'000));
    EXPECT_TRUE(std::any_of(bar.positions.begin(), bar.positions.end(),
                            [](com::DWORD position) { return position > 0 && position < 300'000; }));
    EXPECT_EQ(bar.positions.back(), 300'000u);
}

} // namespace
} // namespace phone::test
