/*
 * Checks how SendMessageW gets its answer: by a direct call on the window's own thread, through
 * the owner's wait when it comes from another thread, and as 0 when the window or its thread is
 * gone. The handler of a RecordingWindow supplies the answers and the log shows whether the
 * procedure ran. Events put the threads in step, and their waits have time limits.
 */
#include "win/RecordingWindow.h"

#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Synchronization.h"
#include "platform/win/UniqueHandle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace win;
using wintest::MessageLog;
using wintest::Received;
using wintest::RecordingWindow;

class SendMessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::discardPending();
        ASSERT_NE(window_.create(), nullptr);
        log_.clear();
    }
    void TearDown() override { wintest::discardPending(); }

    MessageLog log_;
    RecordingWindow window_{log_};
};

TEST_F(SendMessageTest, OnTheOwnerThreadItCallsTheProcedureAtOnce)
{
    window_.handler = [](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER)
            return static_cast<LRESULT>(wParam * 2);
        return std::nullopt;
    };
    EXPECT_EQ(SendMessageW(window_.hwnd(), WM_USER, 21, 0), 42);
    EXPECT_EQ(log_, (MessageLog{{window_.hwnd(), WM_USER, 21, 0}}));
    // A send on the owner's thread bypasses the queue, so nothing is left to peek.
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(SendMessageTest, FromAnotherThreadItIsHandledDuringTheOwnersWaitAndAnswersTheSender)
{
    window_.handler = [](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_USER)
            return static_cast<LRESULT>(wParam) + lParam;
        return std::nullopt;
    };
    UniqueHandle answered(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    HWND target = window_.hwnd();
    std::atomic<LRESULT> result{0};
    std::thread sender([&] {
        result = SendMessageW(target, WM_USER, 40, 2);
        SetEvent(answered.get());
    });

    // The event is set only once the sender has its answer, so the wait must handle the message itself.
    HANDLE handles[] = {answered.get()};
    DWORD woke = MsgWaitForMultipleObjects(1, handles, FALSE, 10'000, 0x00FF);
    if (woke != WAIT_OBJECT_0)
        pumpPending(); // frees the sender, so that the failure is reported instead of hanging the test
    sender.join();
    EXPECT_EQ(woke, WAIT_OBJECT_0);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(log_, (MessageLog{{target, WM_USER, 40, 2}}));
    // The procedure ran on the window's thread, though another thread sent the message.
    EXPECT_EQ(window_.lastThread, GetCurrentThreadId());
}

TEST_F(SendMessageTest, ASenderHandlesWhatIsSentToItWhileItWaits)
{
    // The worker's window answers by asking the test thread's window first: both threads are senders.
    HWND mine = window_.hwnd();
    window_.handler = [](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_APP)
            return 5;
        return std::nullopt;
    };
    std::atomic<HWND> theirs{nullptr};
    std::atomic<DWORD> workerId{0};
    UniqueHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::thread worker([&] {
        MessageLog log;
        RecordingWindow window(log);
        // Runs on the worker while the test thread is still blocked in its own send. The answer 5
        // from there plus 1 gives the 6 expected below; if a waiting sender handled nothing, both
        // threads would wait for each other.
        window.handler = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_USER)
                return SendMessageW(mine, WM_APP, 0, 0) + 1;
            return std::nullopt;
        };
        theirs = window.create();
        workerId = GetCurrentThreadId();
        // Set after both atomics are written, so that the test thread, once woken, reads the
        // worker's values.
        SetEvent(ready.get());
        MSG message;
        // Stops on WM_QUIT, which gives 0, and on the error result -1.
        while (GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchMessageW(&message);
    });
    ASSERT_EQ(WaitForSingleObject(ready.get(), 10'000), WAIT_OBJECT_0);

    EXPECT_EQ(SendMessageW(theirs, WM_USER, 0, 0), 6);
    EXPECT_EQ(log_, (MessageLog{{mine, WM_APP, 0, 0}}));
    // Ends the worker's loop; its window is then destroyed on the thread that created it.
    PostThreadMessageW(workerId, WM_QUIT, 0, 0);
    worker.join();
}

TEST_F(SendMessageTest, ASenderToAThreadThatEndsIsAnsweredWithZero)
{
    // The window outlives its thread's queue: the thread never pumps and then ends.
    MessageLog log;
    RecordingWindow window(log);
    std::atomic<HWND> target{nullptr};
    UniqueHandle created(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    UniqueHandle finish(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::thread owner([&] {
        // Created here, the window belongs to this thread although the object belongs to the test.
        target = window.create();
        SetEvent(created.get());
        // A plain wait handles no sent messages, so a queued send stays unanswered until the
        // thread ends.
        WaitForSingleObject(finish.get(), 10'000);
    });
    ASSERT_EQ(WaitForSingleObject(created.get(), 10'000), WAIT_OBJECT_0);

    // Starts at -1, so the 0 expected below must have come from SendMessageW.
    std::atomic<LRESULT> result{-1};
    std::thread sender([&] { result = SendMessageW(target, WM_USER, 0, 0); });
    std::this_thread::sleep_for(std::chrono::milliseconds(30)); // most likely queued by now; either way 0
    SetEvent(finish.get());
    owner.join();
    sender.join();
    EXPECT_EQ(result, 0);
    // No WM_USER: the answer came without running the procedure, and the window went with its
    // thread without a logged message.
    EXPECT_EQ(log, (MessageLog{{target, WM_CREATE, 0, 0}}));
    EXPECT_FALSE(IsWindow(target));
    EXPECT_EQ(window.hwnd(), nullptr);
}

TEST_F(SendMessageTest, ANonWindowIsAnsweredWithZero)
{
    // Answers 1 to whatever arrives, so a 0 cannot come from this procedure.
    window_.handler = [](UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { return 1; };
    HWND gone = window_.hwnd();
    ASSERT_TRUE(DestroyWindow(gone));
    log_.clear();
    EXPECT_EQ(SendMessageW(gone, WM_USER, 0, 0), 0);
    EXPECT_TRUE(log_.empty());
}

} // namespace
