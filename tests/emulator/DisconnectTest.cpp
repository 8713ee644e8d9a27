// Rules on calls without a transfer, slow calls, and a phone that goes away while it is used.

#include "EmulatorFixture.h"

#include "phone/PhoneDiagChannelCalls.h"
#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneFileUtilityCalls.h"
#include "phone/PhoneNameEnumCalls.h"
#include "text/Utf8.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace emulator::test {
namespace {

using namespace std::chrono_literals;

// Given to the rules as their result, so that an answer made by a rule can be told from
// kDisconnected.
const com::HRESULT kBusy = phoneFailure(102);

class DisconnectTest : public EmulatorTest {
protected:
    void SetUp() override
    {
        EmulatorTest::SetUp();
        ASSERT_EQ(emu.fileSystem().writeFile(u"a.bin", false, attributes::kDefault, pattern(5000)), FsError::None);
        fs = fileSystem();
    }

    com::HRESULT makeDirectory(std::u16string_view path)
    {
        return raised([&] { phone::makeDirectory(fs.get(), path); });
    }

    // Starts a call on a worker thread and returns once the phone has begun it.
    template <class Call>
    std::future<com::HRESULT> begunOnWorker(std::string_view method, Call call)
    {
        // A promise can only be moved, but an observer kept in a copyable function object needs
        // copyable captures, so the promise and the flag are held through shared pointers. They
        // live as long as a copy of the observer does.
        const auto begun = std::make_shared<std::promise<void>>();
        const auto seen = std::make_shared<std::atomic<bool>>(false);
        std::future<void> started = begun->get_future();
        // Set before the worker starts, so the call cannot begin unseen. The method name is copied
        // because the view may not outlive this function's caller, and the exchange lets one
        // matching record through, since a second set_value on the same promise would throw.
        emu.callLog().setObserver([begun, seen, method = std::string(method)](const CallRecord& record) {
            if (record.method == method && !seen->exchange(true))
                begun->set_value();
        });
        // The launch policy has to be async: a deferred call would not run until get(), and the
        // wait below would not end. Catching the error on the worker makes get() return it as a
        // plain result.
        std::future<com::HRESULT> result = std::async(std::launch::async, [call] { return raised(call); });
        // Has no time limit, so method must name a call that the worker really makes.
        started.wait();
        emu.callLog().setObserver(nullptr);
        return result;
    }

    com::ComPtr<phone::IPhoneFileSystem2> fs;
};

TEST_F(DisconnectTest, ARuleOnACallWithoutATransferActsAsTheCallBegins)
{
    struct Case {
        const char* what;
        FaultAction action;
        com::HRESULT result;
        bool done; // whether the directory was made
    } cases[] = {
        {"fail", FaultAction::Fail, kBusy, false},
        {"proceed after a delay: a slow call", FaultAction::Proceed, com::S_OK, true},
        {"break: nothing to break part way, so it fails", FaultAction::Break, kBusy, false},
        {"disconnect", FaultAction::Disconnect, kDisconnected, false},
    };
    // The disconnect case has to come last, since calls after it would be answered with
    // kDisconnected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emu.faults().clear();
        emu.faults().add({.method = "MakeDirectory", .hresult = kBusy, .action = c.action, .delay = 5ms});
        // The case's text is also the directory's name, so no case can find a directory that an
        // earlier one made.
        const std::u16string path = Lang::Platform::fromUtf8(c.what);
        EXPECT_EQ(makeDirectory(path), c.result);
        // Looks in the model rather than asking the phone, so the check still works after the
        // disconnect.
        EXPECT_EQ(emu.fileSystem().entry(path).has_value(), c.done);
    }
}

TEST_F(DisconnectTest, AGonePhoneAnswersEveryCallOfEveryObjectAsDisconnected)
{
    // Objects the control holds from before the phone went.
    const auto util = utility();
    const auto listing = phone::enumFiles(fs.get(), u"");
    com::ComPtr<com::IStream> opened;
    ASSERT_EQ(phone::openFileStream(util.get(), u"a.bin").as<com::IStream>(opened), com::S_OK);
    com::ComPtr<phone::IPhoneDiagChannel> channel;
    ASSERT_EQ(emu.phoneObject().as<phone::IPhoneDiagChannel>(channel), com::S_OK);
    emu.faults().add({.method = "ReadFile", .action = FaultAction::Disconnect, .bytes = 1000});
    EXPECT_EQ(raised([&] { (void)phone::readFile(fs.get(), u"a.bin", memoryStream().get()); }), kDisconnected);
    // Drops the calls made so far, so that the whole log can be compared below.
    emu.callLog().clear();

    const std::uint8_t sync[] = {0x4B, 19, 0x30, 0x00, 1, 0, '/', 0};
    std::uint8_t answer[14];
    com::Bstr name;
    com::STATSTG stat;
    std::uint8_t byte = 0;
    com::ULONG read = 0;
    // The entries of a braced list are evaluated in order, so the calls run from top to bottom and
    // the log can be checked against that order.
    const std::pair<const char*, com::HRESULT> calls[] = {
        {"GetFileInfo", raised([&] { (void)phone::getFileInfo(fs.get(), u"a.bin"); })},
        {"GetProgress", raised([&] { (void)phone::getProgress(fs.get()); })},
        {"GetLinkTarget", raised([&] { (void)phone::getLinkTarget(util.get(), u"a.bin"); })},
        {"Next", raised([&] { (void)phone::next(listing.get(), name); })},
        {"GetFileSystemObject", raised([&] { (void)phone::getFileSystemObject(device.get(), 14); })},
        {"SendPhoneCommand", raised([&] { phone::sendPhoneCommand(device.get(), 5); })},
        {"SendRequest", raised([&] { (void)phone::sendRequest(channel.get(), sync, sizeof sync, 2000, answer, 14); })},
        {"Stat", opened->Stat(&stat, com::STATFLAG_NONAME)},
        {"Read", opened->Read(&byte, 1, &read)}, // a stream's reads are not logged
        {"Seek", opened->Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_SET, nullptr)},
    };
    for (const auto& [method, result] : calls)
        EXPECT_EQ(result, kDisconnected) << method;

    // Every call still shows in the log, in order, with what it answered.
    std::vector<std::string> logged;
    for (const CallRecord& record : emu.callLog().records()) {
        EXPECT_EQ(record.result, kDisconnected) << record.call();
        logged.push_back(record.method);
    }
    EXPECT_EQ(logged, (std::vector<std::string>{"GetFileInfo", "GetProgress", "GetLinkTarget", "Next",
                                                "GetFileSystemObject", "SendPhoneCommand", "SendRequest", "Stat"}));
    EXPECT_EQ(emu.resetCount(), 0u); // the reset never reached the phone
}

TEST_F(DisconnectTest, ASlowCallUnderWayWhenThePhoneGoesAnswersDisconnectedWithoutDoingItsWork)
{
    // Far longer than any test runs: only the phone going can end the wait.
    emu.faults().add({.method = "MakeDirectory", .action = FaultAction::Proceed, .delay = 1h});
    std::future<com::HRESULT> slow = begunOnWorker("MakeDirectory", [this] { phone::makeDirectory(fs.get(), u"slow"); });
    emu.disconnect();
    // Waits for the worker, so the checks that follow see the call's final state.
    EXPECT_EQ(slow.get(), kDisconnected);
    EXPECT_FALSE(emu.fileSystem().entry(u"slow"));
    EXPECT_EQ(emu.callLog().records().back().result, kDisconnected);
}

TEST_F(DisconnectTest, AThrottledTransferUnderWayWhenThePhoneGoesStopsThere)
{
    // 5000 bytes at 100 bytes a second would take 50 s; the phone goes once the first chunk has moved.
    changeOptions([](PhoneOptions& options) {
        // With chunks of 100 bytes at 100 bytes a second, about one chunk moves per second, which
        // leaves ample time to disconnect before the 50th and last.
        options.primary.chunkSize = 100;
        options.primary.bytesPerSecond = 100;
    });
    // Must be declared before the future: the worker uses the stream by reference, and a future
    // from std::async waits for its worker when it is destroyed.
    const auto stream = memoryStream();
    std::future<com::HRESULT> read =
        begunOnWorker("ReadFile", [this, &stream] { (void)phone::readFile(fs.get(), u"a.bin", stream.get()); });
    // Polls from this thread while the worker reads; a progress other than 0 shows that the
    // transfer is under way.
    while (phone::getProgress(fs.get()) == 0)
        std::this_thread::yield();
    emu.disconnect();
    EXPECT_EQ(read.get(), kDisconnected);
    // The transfer leaves the position after the delivered bytes, and rest reads from the position
    // onwards.
    ASSERT_EQ(stream->Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_SET, nullptr), com::S_OK);
    const std::vector<std::uint8_t> delivered = rest(*stream);
    const std::vector<std::uint8_t> file = pattern(5000);
    // std::equal with three iterators needs the file to be at least as long as the delivered data,
    // so a longer delivery has to stop the test here.
    ASSERT_LT(delivered.size(), file.size());
    EXPECT_TRUE(std::equal(delivered.begin(), delivered.end(), file.begin()));
}

} // namespace
} // namespace emulator::test
