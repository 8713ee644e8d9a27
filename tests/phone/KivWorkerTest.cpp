/*
 * Sends reads and writes through CKivWorker to the emulated phone and checks what the calling
 * thread gets back and what it does while it waits. During the wait it dispatches messages, drops
 * certain clicks and, given a bar and the extended interface, shows the phone's count every half
 * second. A call ends in true, in an HRESULT raised after the wait, or in false when it could not
 * be moved to a worker. Throttling stretches transfers so that ticks and messages fall inside
 * them; the phone's call log, the bar's positions and the window's messages are then compared.
 */
#include "GuardedStream.h"
#include "StubFileSystem.h"
#include "WorkerFixture.h"

#include "platform/com/Marshal.h"
#include "platform/win/Cursor.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>

namespace phone::test {
namespace {

using namespace win;
using KivWorkerTest = WorkerTest;
using Calls = std::vector<std::string>;

// Cuts off the fraction of a millisecond.
std::int64_t millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST_F(KivWorkerTest, AReadRunsOnAWorkerAndHandsBackTheBytesAndTheirCount)
{
    addFile(u"photo.jpg", 10'000);
    const auto target = com::make<GuardedStream>(memoryStream());
    // Starts at a value no read yields, so the count checked below must have come from the call.
    com::LONG count = -1;
    EXPECT_TRUE(CKivWorker().ReadOnWorker(fileSystem, u"photo.jpg", count, target, nullptr));
    EXPECT_EQ(count, 10'000);
    EXPECT_EQ(contents(*target), pattern(10'000));
    EXPECT_NE(target->firstUser, std::this_thread::get_id());
    // The count is restarted before the worker moves a byte.
    EXPECT_EQ(calls(), (Calls{"fs14.SetProgress(0)", "fs14.ReadFile(\"photo.jpg\")"}));
}

TEST_F(KivWorkerTest, AWriteSendsTheWholeStreamWithTheFixedAttributeWord)
{
    addFile(u"notes.txt", 100);
    const auto data = pattern(9'000);
    const auto source = com::make<GuardedStream>(memoryStream(data)); // positioned at its end
    EXPECT_TRUE(CKivWorker().WriteOnWorker(fileSystem, u"notes.txt", true, source, nullptr));
    // The stream was handed over at its end, so all 9,000 bytes arriving means it was rewound
    // before it was read.
    EXPECT_EQ(phoneFile(u"notes.txt"), data);
    EXPECT_NE(source->firstUser, std::this_thread::get_id());
    // The 1 is the true passed above; the attribute word is not among the arguments, so the worker
    // supplies it.
    EXPECT_EQ(calls(), (Calls{"fs14.SetProgress(0)", "fs14.WriteFile(\"notes.txt\", 1, 0x000100FF)"}));
}

TEST_F(KivWorkerTest, TheBarMovesEveryHalfSecondAndEndsOnTheFinalCount)
{
    addFile(u"video.mp4", 300'000);
    throttle(200'000); // a second and a half
    RecordingProgress bar;
    com::LONG count = 0;
    const auto start = Clock::now();
    EXPECT_TRUE(CKivWorker().ReadOnWorker(fileSystem, u"video.mp4", count, memoryStream(), &bar));
    const auto elapsed = millisecondsSince(start);

    // Ticks at once, after 0.5 s and after 1 s fall inside the transfer; one more comes after it.
    ASSERT_GE(bar.positions.size(), 4u);
    // Equal neighbours pass: two ticks may find the same count.
    EXPECT_TRUE(std::is_sorted(bar.positions.begin(), bar.positions.end()));
    // A bar that jumped from 0 straight to the end would fail here.
    EXPECT_TRUE(std::any_of(bar.positions.begin(), bar.positions.end(),
                            [](com::DWORD position) { return position > 0 && position < 300'000; }));
    EXPECT_EQ(bar.positions.back(), 300'000u);
    // One GetProgress per position shown, and never more often than the timer ticks.
    EXPECT_EQ(calls("GetProgress").size(), bar.positions.size());
    // The 2 allows for the tick at once and the final count: for 1,500 ms the limit is 3 + 2 = 5,
    // enough for ticks at 0, 500, 1,000 and 1,500 ms and the last position.
    EXPECT_LE(static_cast<std::int64_t>(bar.positions.size()), elapsed / 500 + 2);
}

TEST_F(KivWorkerTest, ATransferShorterThanATickShowsTheFirstTickAtOnceAndTheFinalCount)
{
    addFile(u"short.bin", 50'000);
    throttle(200'000); // a quarter of a second
    RecordingProgress bar;
    com::LONG count = 0;
    EXPECT_TRUE(CKivWorker().ReadOnWorker(fileSystem, u"short.bin", count, memoryStream(), &bar));
    // The transfer is over before the half-second tick is due, so the two positions needed are the
    // one shown at once and the one shown after the end.
    ASSERT_GE(bar.positions.size(), 2u);
    EXPECT_LT(bar.positions.front(), 50'000u);
    EXPECT_EQ(bar.positions.back(), 50'000u);
}

TEST_F(KivWorkerTest, ProgressIsAskedForOnlyWithAWaitDialogAndTheExtendedInterface)
{
    struct Case {
        const char* name;
        bool extendedInterface;
        bool waitDialog;
        Calls expected;
    };
    // The fourth combination, a wait dialog with the extended interface, is the one the two tests
    // before this use.
    const Case cases[] = {
        {"no wait dialog: no tick, no GetProgress", true, false,
         {"fs14.SetProgress(0)", "fs14.ReadFile(\"a.bin\")"}},
        {"no IPhoneFileSystem2: the bar stays where it was", false, true, {"fs14.ReadFile(\"a.bin\")"}},
        {"neither", false, false, {"fs14.ReadFile(\"a.bin\")"}},
    };
    addFile(u"a.bin", 30'000);
    throttle(100'000); // long enough for a tick at once
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changes one option and carries the others over from the current ones.
        emulator::PhoneOptions options = emu.options();
        options.primary.offersExtendedInterface = c.extendedInterface;
        emu.setOptions(options);
        emu.callLog().clear();
        RecordingProgress bar;
        const auto target = memoryStream();
        com::LONG count = 0;
        EXPECT_TRUE(CKivWorker().ReadOnWorker(fileSystem, u"a.bin", count, target, c.waitDialog ? &bar : nullptr));
        EXPECT_EQ(count, 30'000);
        EXPECT_EQ(contents(*target), pattern(30'000));
        EXPECT_EQ(calls(), c.expected);
        // Holds for the second row too, where a bar is handed over but there is no interface to
        // ask for the count.
        EXPECT_TRUE(bar.positions.empty());
    }
}

TEST_F(KivWorkerTest, AWriteThePhoneRefusesIsRaisedWithItsHResultAfterTheWait)
{
    addFile(u"exists.bin", 10);
    // Error information left on the calling thread by something else must not travel with the raise.
    com::ComPtr<com::ICreateErrorInfo> stale;
    ASSERT_EQ(com::CreateErrorInfo(stale.put()), com::S_OK);
    ASSERT_EQ(com::SetErrorInfo(0, stale.as<com::IErrorInfo>().get()), com::S_OK);
    RecordingProgress bar;
    EXPECT_EQ(raised([&] {
                  (void)CKivWorker().WriteOnWorker(fileSystem, u"exists.bin", false, memoryStream(pattern(100)), &bar);
              }),
              phoneFailure(105));
    // Overwriting was not allowed, so the ten old bytes are still there and none of the hundred
    // new ones.
    EXPECT_EQ(phoneFile(u"exists.bin"), pattern(10));
    // The wait ran to its end: the final count was shown before the raise.
    ASSERT_FALSE(bar.positions.empty());
    EXPECT_EQ(bar.positions.back(), 0u);
    std::vector<std::string> writes;
    // The bar's polls are in the log as well, and how many there are depends on timing, so the
    // writes are picked out. A record's text also carries the result after the arrow.
    for (const emulator::CallRecord& record : emu.callLog().records()) {
        if (record.method == "WriteFile")
            writes.push_back(record.text());
    }
    EXPECT_EQ(writes, (Calls{"fs14.WriteFile(\"exists.bin\", 0, 0x000100FF) -> 0x80042069"}));
    // Error information belongs to the thread, so it is cleared before the next test runs on this
    // one.
    EXPECT_EQ(com::SetErrorInfo(0, nullptr), com::S_OK);
}

// Each row breaks the transfer at a different point beyond the hand-over. The worker has to carry
// the failure back as an HRESULT, because an exception that left its thread function would end the
// process.
TEST_F(KivWorkerTest, WhatGoesWrongOnTheWorkerIsRaisedOnTheCallingThread)
{
    struct Case {
        const char* name;
        int fileSystemAnswers; // StubFileSystem's; 0 for the emulator's file system
        StubFileSystem::Transfers transfers;
        int streamAnswers;
        std::optional<emulator::FaultRule> fault;
        com::HRESULT expected;
        // The emulator's log. Calls to a stub do not pass through the emulator, so rows with a
        // stub expect it to be empty.
        Calls expectedCalls;
        int expectedStubCalls;
    };
    const Case cases[] = {
        {"the phone fails the read", 0, StubFileSystem::Transfers::answer, GuardedStream::kAlways,
         emulator::FaultRule{.method = "ReadFile", .hresult = phoneFailure(101)}, phoneFailure(101),
         {"fs14.SetProgress(0)", "fs14.ReadFile(\"a.bin\")"}, 0},
        // Marshalling asks once, the worker's unmarshalling a second time.
        {"the file system does not reach the worker: E_POINTER, no call", 1, StubFileSystem::Transfers::answer,
         GuardedStream::kAlways, std::nullopt, com::E_POINTER, {}, 0},
        {"the stream does not reach the worker: the phone gets none", 0, StubFileSystem::Transfers::answer, 1,
         std::nullopt, com::E_POINTER, {"fs14.SetProgress(0)", "fs14.ReadFile(\"a.bin\")"}, 0},
        {"the call throws what is not a COM error: E_FAIL", StubFileSystem::kAlways,
         StubFileSystem::Transfers::throwNonComError, GuardedStream::kAlways, std::nullopt, com::E_FAIL, {}, 1},
    };
    addFile(u"a.bin", 1'000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls and faults of the previous row would otherwise count in this one.
        emu.callLog().clear();
        emu.faults().clear();
        if (c.fault)
            emu.faults().add(*c.fault);
        com::ComPtr<StubFileSystem> stub;
        com::ComPtr<IPhoneFileSystem> target = fileSystem;
        // Any answer count but 0, kAlways included, puts a stub in place of the emulator's file
        // system.
        if (c.fileSystemAnswers != 0) {
            stub = com::make<StubFileSystem>(c.fileSystemAnswers, c.transfers);
            target = stub;
        }
        com::LONG count = 0;
        EXPECT_EQ(raised([&] {
                      (void)CKivWorker().ReadOnWorker(target, u"a.bin", count,
                                                      com::make<GuardedStream>(memoryStream(), c.streamAnswers),
                                                      nullptr);
                  }),
                  c.expected);
        EXPECT_EQ(calls(), c.expectedCalls);
        // Rows on the emulator's file system have no stub to ask.
        if (stub) {
            EXPECT_EQ(stub->calls, c.expectedStubCalls);
        }
    }
}

TEST_F(KivWorkerTest, WhenTheCallCannotMoveToAWorkerNothingReachesThePhoneAndTheAnswerIsFalse)
{
    enum class Failure { streamMarshal, fileSystemMarshal, threadStart };
    struct Case {
        const char* name;
        Failure failure;
    };
    const Case cases[] = {
        {"the stream cannot be marshalled", Failure::streamMarshal},
        {"the file system cannot be marshalled", Failure::fileSystemMarshal},
        {"no thread can be started", Failure::threadStart},
    };
    addFile(u"a.bin", 1'000);
    for (const Case& c : cases) {
        for (const bool write : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (write ? ", write" : ", read"));
            std::unique_ptr<CKivWorker> worker =
                c.failure == Failure::threadStart ? std::make_unique<ThreadlessKivWorker>() : std::make_unique<CKivWorker>();
            // Its zero answers refuse the query that marshalling makes. It is the target in the
            // file system row alone and stands idle in the others.
            const auto stub = com::make<StubFileSystem>(0);
            const com::ComPtr<IPhoneFileSystem> target =
                c.failure == Failure::fileSystemMarshal ? com::ComPtr<IPhoneFileSystem>(stub) : fileSystem;
            const auto stream = memoryStream(pattern(10));
            const com::ULONG streamReferences = references(stream.get());
            const com::ULONG fileSystemReferences = references(target.get());
            // Armed after the counts are taken and right before the call, so the runner's own
            // marshalling meets the failure.
            if (c.failure == Failure::streamMarshal)
                com::failNextMarshal(com::E_OUTOFMEMORY);

            com::LONG count = -1;
            RecordingProgress bar;
            const bool moved = write ? worker->WriteOnWorker(target, u"b.bin", true, stream, &bar)
                                     : worker->ReadOnWorker(target, u"a.bin", count, stream, &bar);
            EXPECT_FALSE(moved);
            // Empty also means no SetProgress: the count on the phone is not restarted for a
            // transfer that never starts.
            EXPECT_TRUE(calls().empty());
            EXPECT_EQ(stub->calls, 0);
            EXPECT_EQ(count, -1);
            EXPECT_TRUE(bar.positions.empty());
            // The packets gave back the references they held.
            EXPECT_EQ(references(stream.get()), streamReferences);
            EXPECT_EQ(references(target.get()), fileSystemReferences);
            // The file did not exist before, so even a write of no bytes that got through would
            // show up here.
            EXPECT_FALSE(emu.fileSystem().entry(u"b.bin"));
        }
    }
}

TEST_F(KivWorkerTest, ClicksOnTheControlAndOnTitleBarsAreLostWhileEverythingElseIsDispatched)
{
    addFile(u"slow.bin", 120'000);
    throttle(200'000); // 0.6 s
    MessageRecorder window;
    const std::vector<UINT> posted = {
        WM_NCMOUSEMOVE, // just below the non-client buttons
        WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCRBUTTONDBLCLK,
        0x00A7, // the middle button on a title bar: just above them
        WM_MOUSEMOVE,
        WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
        WM_RBUTTONDOWN, // a right click in a client area gets through
        WM_KEYDOWN,
        WM_APP,
    };
    RecordingProgress bar;
    // Posts from inside the wait, at the first tick. Checking for one position keeps later ticks
    // from posting the batch again.
    bar.onPosition = [&] {
        if (bar.positions.size() == 1) {
            // The key-down needs a real key code so that its translation yields the WM_CHAR
            // expected below.
            for (const UINT message : posted)
                window.post(message, message == WM_KEYDOWN ? 'A' : 0);
        }
    };
    com::LONG count = 0;
    EXPECT_TRUE(CKivWorker().ReadOnWorker(fileSystem, u"slow.bin", count, memoryStream(), &bar));
    // Of the 15 messages posted, the six non-client button messages and the three left-button ones
    // are missing; the translated WM_CHAR makes it seven.
    EXPECT_EQ(window.received, (std::vector<UINT>{WM_NCMOUSEMOVE, 0x00A7, WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_KEYDOWN,
                                                  WM_CHAR, WM_APP}));
    // The clicks were taken from the queue, not left in it.
    EXPECT_EQ(pumpPending(), 0u);
}

TEST_F(KivWorkerTest, TheWaitCursorComesBackAfterEachMessage)
{
    addFile(u"slow.bin", 80'000);
    throttle(200'000); // 0.4 s
    const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    MessageRecorder window;
    std::vector<HCURSOR> seen;
    // Notes the cursor it finds and then spoils it, so the second message sees the wait cursor
    // only if it was restored after the first.
    window.onMessage = [&](UINT) {
        seen.push_back(GetCursor());
        SetCursor(arrow); // as a handler that sets its own cursor would
    };
    RecordingProgress bar;
    bar.onPosition = [&] {
        if (bar.positions.size() == 1) {
            window.post(WM_APP);
            window.post(WM_APP + 1);
        }
    };
    DoWaitCursor(1); // the operation's wait cursor
    com::LONG count = 0;
    EXPECT_TRUE(CKivWorker().ReadOnWorker(fileSystem, u"slow.bin", count, memoryStream(), &bar));
    // The second handler left the arrow behind, so the cursor was restored after the last message
    // as well.
    EXPECT_EQ(GetCursor(), wait);
    // Balances the call above, or the wait cursor would stay on for later tests.
    DoWaitCursor(-1);
    EXPECT_EQ(seen, (std::vector<HCURSOR>{wait, wait}));
}

TEST_F(KivWorkerTest, AMessagePostedFromAnotherThreadIsHandledWhileTheTransferRuns)
{
    addFile(u"slow.bin", 200'000);
    throttle(200'000); // a second
    com::ComPtr<IPhoneFileSystem2> progress;
    ASSERT_EQ(fileSystem.as(progress), com::S_OK);
    MessageRecorder window;
    std::optional<com::LONG> bytesWhenHandled;
    // Runs on the calling thread and asks the phone for its count while the worker's read is still
    // under way.
    window.onMessage = [&](UINT message) {
        com::LONG bytes = 0;
        if (message == WM_APP && com::SUCCEEDED(progress->GetProgress(&bytes)))
            bytesWhenHandled = bytes;
    };
    // Read before the thread starts, so that the poster uses a plain handle and never touches the
    // recorder.
    const HWND hwnd = window.hwnd();
    std::thread poster([hwnd] {
        // Well inside the transfer: at 200,000 bytes a second, about 40,000 bytes have moved by
        // then.
        std::this_thread::sleep_for(200ms);
        PostMessageW(hwnd, WM_APP, 0, 0);
    });
    com::LONG count = 0;
    // Without a wait dialog nothing but the message and the end wakes the wait.
    EXPECT_TRUE(CKivWorker().ReadOnWorker(fileSystem, u"slow.bin", count, memoryStream(), nullptr));
    // Joined before the assertion, which returns from the test when it fails; destroying a thread
    // that is still joinable ends the program.
    poster.join();
    ASSERT_TRUE(bytesWhenHandled);
    // The full count would mean that the message had waited for the transfer to end.
    EXPECT_LT(*bytesWhenHandled, 200'000);
}

TEST_F(KivWorkerTest, AQuitRequestDuringTheTransferIsStillPendingWhenItIsOver)
{
    addFile(u"slow.bin", 60'000);
    throttle(200'000); // 0.3 s
    MessageRecorder window;
    RecordingProgress bar;
    bar.onPosition = [&] {
        // The quit request is made first, yet WM_APP must still be dispatched and the read must
        // still finish.
        if (bar.positions.size() == 1) {
            PostQuitMessage(7);
            window.post(WM_APP);
        }
    };
    com::LONG count = 0;
    EXPECT_TRUE(CKivWorker().ReadOnWorker(fileSystem, u"slow.bin", count, memoryStream(), &bar));
    EXPECT_EQ(window.received, (std::vector<UINT>{WM_APP}));
    MSG message;
    // Taking WM_QUIT out of the queue uses it up, so the wait has to leave it there or post it
    // again with the same code for the application's own loop to see.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 7u);
}

} // namespace
} // namespace phone::test
