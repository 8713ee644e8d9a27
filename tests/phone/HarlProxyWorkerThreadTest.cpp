/*
 * Copies a phone file's stream into a memory stream through CopyStreamOnWorker and checks the
 * three ways this can end: true with the bytes copied, an HRESULT raised on the calling thread, or
 * false with neither stream touched. The fixture opens the stream on the emulated phone, and the
 * tests wrap it in a GuardedStream, which notes its first use and can refuse to be marshalled or
 * unmarshalled. The phone's call log then tells whether CopyTo was reached, and reference counts
 * taken around the call show whether an interface was kept.
 */
#include "GuardedStream.h"
#include "WorkerFixture.h"

#include "phone/IPhoneFileUtility.h"
#include "phone/PhoneFileUtilityCalls.h"
#include "platform/com/Marshal.h"

#include <memory>
#include <thread>

namespace phone::test {
namespace {

using namespace win;
using Calls = std::vector<std::string>;

// A phone file opened as a stream, as the drag source copies it.
class HarlProxyWorkerThreadTest : public WorkerTest {
protected:
    void SetUp() override
    {
        WorkerTest::SetUp();
        // The file has to be on the phone before the stream on it is opened.
        addFile(u"drag.bin", 10'000);
        com::ComPtr<IPhoneFileUtility> utility;
        ASSERT_EQ(getFileSystemObject(device.get(), 18).as<IPhoneFileUtility>(utility), com::S_OK);
        ASSERT_EQ(openFileStream(utility.get(), u"drag.bin").as<com::IStream>(phoneStream), com::S_OK);
    }

    com::ComPtr<com::IStream> phoneStream;
};

TEST_F(HarlProxyWorkerThreadTest, TheCopyStartsAfterASecondWhileEveryMessageIsDispatched)
{
    const auto source = com::make<GuardedStream>(phoneStream);
    const auto destination = memoryStream();
    MessageRecorder window;
    std::vector<bool> copyBegunWhenHandled;
    // Runs on the calling thread inside the wait, so it samples whether the copy had begun at the
    // moment the message was dispatched.
    window.onMessage = [&](UINT) { copyBegunWhenHandled.push_back(source->used.load()); };
    // Nothing is filtered here: clicks go through too.
    window.post(WM_LBUTTONDOWN);
    window.post(WM_NCLBUTTONDOWN);
    window.post(WM_APP);
    // WM_QUIT comes out of the queue after the posted messages. It must still be pending, with its
    // code 3, once the runner has returned.
    PostQuitMessage(3);

    const auto start = Clock::now();
    EXPECT_TRUE(HarlProxyWorkerThread().CopyStreamOnWorker(source, destination, 10'000));
    ASSERT_TRUE(source->used.load());
    // A lower bound alone: starting the worker adds a little to the second, and start is taken
    // before the call.
    EXPECT_GE(source->firstUse - start, 1000ms);
    EXPECT_NE(source->firstUser, std::this_thread::get_id());
    EXPECT_EQ(contents(*destination), pattern(10'000));
    EXPECT_EQ(calls("CopyTo"), (Calls{"stream.CopyTo(\"drag.bin\", 10000)"}));

    EXPECT_EQ(window.received, (std::vector<UINT>{WM_LBUTTONDOWN, WM_NCLBUTTONDOWN, WM_APP}));
    EXPECT_EQ(copyBegunWhenHandled, (std::vector<bool>{false, false, false}));
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
}

TEST_F(HarlProxyWorkerThreadTest, AFailedCopyIsRaisedOnTheCallingThread)
{
    struct Case {
        const char* name;
        bool failCopy;
        int sourceAnswers;
        int destinationAnswers;
        com::HRESULT expected;
        // Counted in the phone's log, where a CopyTo that fails by an injected fault still
        // appears; hence 1 in the first row.
        std::size_t expectedCopies;
    };
    // Marshalling asks once, the worker's unmarshalling a second time.
    const Case cases[] = {
        {"CopyTo fails: its HRESULT", true, GuardedStream::kAlways, GuardedStream::kAlways, com::STG_E_READFAULT, 1},
        {"the source does not reach the worker: E_FAIL", false, 1, GuardedStream::kAlways, com::E_FAIL, 0},
        {"the destination does not reach the worker: E_FAIL", false, GuardedStream::kAlways, 1, com::E_FAIL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the faults outlive a row: uncleared, the first row's CopyTo would be counted
        // again and its fault would still be armed.
        emu.callLog().clear();
        emu.faults().clear();
        if (c.failCopy)
            emu.faults().add({.method = "CopyTo", .object = "stream", .hresult = com::STG_E_READFAULT});
        // New guards for each row, since a guard counts its answers down and never gets them back.
        const auto source = com::make<GuardedStream>(phoneStream, c.sourceAnswers);
        const auto destination = com::make<GuardedStream>(memoryStream(), c.destinationAnswers);
        const com::ULONG sourceReferences = references(source.get());
        const com::ULONG destinationReferences = references(destination.get());
        EXPECT_EQ(raised([&] { (void)HarlProxyWorkerThread().CopyStreamOnWorker(source, destination, 10'000); }),
                  c.expected);
        EXPECT_EQ(calls("CopyTo").size(), c.expectedCopies);
        EXPECT_TRUE(contents(*destination).empty());
        // What the worker took, or could not take, it gave back.
        EXPECT_EQ(references(source.get()), sourceReferences);
        EXPECT_EQ(references(destination.get()), destinationReferences);
    }
}

TEST_F(HarlProxyWorkerThreadTest, WhenTheCopyCannotMoveToAWorkerNothingIsCopiedAndTheAnswerIsFalse)
{
    enum class Failure { sourceMarshal, destinationMarshal, threadStart };
    struct Case {
        const char* name;
        Failure failure;
    };
    const Case cases[] = {
        {"the source cannot be marshalled", Failure::sourceMarshal},
        {"the destination cannot be marshalled", Failure::destinationMarshal},
        {"no thread can be started", Failure::threadStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<HarlProxyWorkerThread> runner = c.failure == Failure::threadStart
            ? std::make_unique<ThreadlessHarlProxyWorkerThread>()
            : std::make_unique<HarlProxyWorkerThread>();
        const auto source = com::make<GuardedStream>(phoneStream);
        // With no answers left, the query that marshalling makes is already refused.
        const auto destination = com::make<GuardedStream>(
            memoryStream(), c.failure == Failure::destinationMarshal ? 0 : GuardedStream::kAlways);
        const com::ULONG sourceReferences = references(source.get());
        const com::ULONG destinationReferences = references(destination.get());
        // Armed last, so that the next marshal is one the runner makes.
        if (c.failure == Failure::sourceMarshal)
            com::failNextMarshal(com::E_OUTOFMEMORY);

        EXPECT_FALSE(runner->CopyStreamOnWorker(source, destination, 10'000));
        EXPECT_FALSE(source->used.load());
        EXPECT_FALSE(destination->used.load());
        EXPECT_TRUE(calls("CopyTo").empty());
        // No worker takes the packets over here, so a packet that was made and not released would
        // leave a count raised.
        EXPECT_EQ(references(source.get()), sourceReferences);
        EXPECT_EQ(references(destination.get()), destinationReferences);
    }
}

} // namespace
} // namespace phone::test
