/*
 * Checks the waiting calls over events, waitable timers and the thread's message queue. A zero
 * timeout polls the state as it stands, while tests of elapsed time read the clock before starting
 * the timer or the wait, so that their lower bounds hold. An automatic event or timer is reset by
 * the wait it satisfies, which makes the order of waits within a test matter. The queue belongs to
 * the thread and outlives a test, so the fixture empties it before and after each one.
 */
#include "win/RecordingWindow.h"

#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Synchronization.h"
#include "platform/win/UniqueHandle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace win;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Timing tests only check lower bounds tightly; upper bounds are wide so that a loaded machine (or a
// sanitizer) does not make them fail.
constexpr DWORD patience = 10'000;

std::chrono::milliseconds since(Clock::time_point start)
{
    // The cast drops the fraction: 39.9 ms gives 39, so a check for at least 40 ms cannot pass by
    // rounding up.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

LARGE_INTEGER dueIn(std::chrono::milliseconds delay)
{
    // A millisecond has 10'000 such units, so 40 ms becomes -400'000.
    return LARGE_INTEGER{-delay.count() * 10'000}; // negative: relative, in 100 ns units
}

class WaitTest : public ::testing::Test {
protected:
    void SetUp() override { wintest::discardPending(); }
    void TearDown() override { wintest::discardPending(); }
};

TEST_F(WaitTest, AnAutomaticEventReleasesOneWaitAManualOneStaysSignalled)
{
    UniqueHandle automatic(CreateEventW(nullptr, FALSE, TRUE, nullptr));
    UniqueHandle manual(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    ASSERT_TRUE(automatic && manual);

    EXPECT_EQ(WaitForSingleObject(automatic.get(), 0), WAIT_OBJECT_0);
    // The wait above already took the signal, so the same poll now finds nothing.
    EXPECT_EQ(WaitForSingleObject(automatic.get(), 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(manual.get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual.get(), 0), WAIT_OBJECT_0);

    ASSERT_TRUE(ResetEvent(manual.get()));
    EXPECT_EQ(WaitForSingleObject(manual.get(), 0), WAIT_TIMEOUT);
    ASSERT_TRUE(SetEvent(automatic.get()));
    EXPECT_EQ(WaitForSingleObject(automatic.get(), 0), WAIT_OBJECT_0);
}

TEST_F(WaitTest, AWaitEndsWhenAnotherThreadSetsTheEventOrWhenItsTimeIsUp)
{
    UniqueHandle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    auto start = Clock::now();
    EXPECT_EQ(WaitForSingleObject(event.get(), 40), WAIT_TIMEOUT);
    EXPECT_GE(since(start), 40ms);

    std::thread setter([&] {
        std::this_thread::sleep_for(20ms);
        SetEvent(event.get());
    });
    // The outcome doesn't depend on who is first: an event set before the wait begins stays set
    // until a wait takes it.
    EXPECT_EQ(WaitForSingleObject(event.get(), INFINITE), WAIT_OBJECT_0);
    // The thread uses event by reference, so it has to end before the handle closes.
    setter.join();
}

TEST_F(WaitTest, WaitingForAnyGivesTheFirstSignalledAndForAllTakesNothingUntilAllAre)
{
    UniqueHandle first(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    UniqueHandle second(CreateEventW(nullptr, FALSE, TRUE, nullptr));
    UniqueHandle third(CreateEventW(nullptr, FALSE, TRUE, nullptr));
    HANDLE handles[] = {first.get(), second.get(), third.get()};

    // first is not set, so the lowest ready index is 1. That wait resets second, which leaves
    // index 2 for the next call.
    EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, 0), WAIT_OBJECT_0 + 2);

    SetEvent(second.get());
    // Only the first two handles count here. second is set and first is not, so the wait for all
    // times out.
    EXPECT_EQ(WaitForMultipleObjects(2, handles, TRUE, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(second.get(), 0), WAIT_OBJECT_0); // the failed wait for all left it set

    SetEvent(first.get());
    SetEvent(second.get());
    EXPECT_EQ(WaitForMultipleObjects(2, handles, TRUE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(2, handles, FALSE, 0), WAIT_TIMEOUT); // both taken
}

TEST_F(WaitTest, AClosedOrForeignHandleFails)
{
    // A raw handle, because the test closes it itself and checks that a second close fails.
    HANDLE closed = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    ASSERT_TRUE(CloseHandle(closed));
    EXPECT_FALSE(CloseHandle(closed));
    EXPECT_FALSE(SetEvent(closed));
    EXPECT_EQ(WaitForSingleObject(closed, 0), WAIT_FAILED);

    UniqueHandle timer(CreateWaitableTimerW(nullptr, FALSE, nullptr));
    EXPECT_FALSE(SetEvent(timer.get())); // a timer is no event

    // Keeps the bare value beyond the block, at whose end UniqueHandle closes the event.
    HANDLE owned = nullptr;
    {
        UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        owned = event.get();
    }
    EXPECT_EQ(WaitForSingleObject(owned, 0), WAIT_FAILED);
}

TEST_F(WaitTest, MessageWaitGivesTheHandleFirstThenAWaitingMessage)
{
    UniqueHandle event(CreateEventW(nullptr, FALSE, TRUE, nullptr));
    HANDLE handles[] = {event.get()};
    // Without a window the message goes to the calling thread's own queue.
    PostMessageW(nullptr, WM_USER, 0, 0);

    // Both are ready and the handle wins, which also resets the event. With one handle, a result
    // of WAIT_OBJECT_0 + 1 then means a message.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, handles, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0);
    // The message is still there: waiting does not take it, so it wakes every wait until retrieved.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, handles, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, handles, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(MsgWaitForMultipleObjects(1, handles, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);
}

TEST_F(WaitTest, MessageWaitWakesOnlyForTheKindsInItsMask)
{
    wintest::MessageLog log;
    wintest::RecordingWindow window(log);
    ASSERT_NE(window.create(), nullptr);
    struct Case {
        UINT message;
        DWORD mask;
        bool wakes;
    };
    // Each row is one posted message, one mask and whether the wait should end. The kind follows
    // the message, not the way it was queued: WM_KEYDOWN matches QS_KEY although it was posted,
    // and a button message does not match QS_MOUSEMOVE.
    const Case cases[] = {
        {WM_USER, QS_POSTMESSAGE, true},
        {WM_USER, QS_KEY | QS_MOUSE | QS_TIMER | QS_SENDMESSAGE, false},
        {WM_USER, 0x00FF, true},
        {WM_KEYDOWN, QS_KEY, true},
        {WM_KEYDOWN, QS_POSTMESSAGE, false}, // posted input counts as input
        {WM_MOUSEMOVE, QS_MOUSEBUTTON, false},
        {WM_MOUSEMOVE, QS_MOUSEMOVE, true},
        {WM_LBUTTONDOWN, QS_MOUSEBUTTON, true},
        {WM_NCLBUTTONDOWN, QS_MOUSEBUTTON, true},
        {WM_NCRBUTTONDBLCLK, QS_MOUSEMOVE, false},
        {WM_HOTKEY, QS_HOTKEY, true},
    };
    for (const Case& c : cases) {
        PostMessageW(window.hwnd(), c.message, 0, 0);
        // No handles and no timeout: the result depends on the queue and the mask alone, with
        // WAIT_OBJECT_0 standing for a message.
        DWORD woke = MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, c.mask);
        EXPECT_EQ(woke, c.wakes ? WAIT_OBJECT_0 : WAIT_TIMEOUT)
            << "message 0x" << std::hex << c.message << " mask 0x" << c.mask;
        // The wait leaves the message queued, where it could wake the wait of the next row.
        wintest::discardPending();
    }
}

TEST_F(WaitTest, AMaskWithoutPostedMessagesSleepsThroughThemUntilItsTimeIsUp)
{
    // Read here, since inside the lambda the call would give the poster's own identifier.
    DWORD self = GetCurrentThreadId();
    std::thread poster([self] {
        std::this_thread::sleep_for(10ms);
        PostThreadMessageW(self, WM_USER, 0, 0);
    });
    auto start = Clock::now();
    // The message comes after about 10 ms and must not cut the 80 ms short.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 80, QS_KEY), WAIT_TIMEOUT);
    EXPECT_GE(since(start), 80ms);
    poster.join();
    // The unmatched WM_USER is still queued. Left there, it would end the next wait before the
    // second thread has posted anything.
    wintest::discardPending();

    std::thread later([self] {
        std::this_thread::sleep_for(20ms);
        PostThreadMessageW(self, WM_USER, 0, 0);
    });
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, patience, 0x00FF), WAIT_OBJECT_0);
    later.join();
}

TEST_F(WaitTest, APeriodicTimerWithDueTimeZeroTicksAtOnceAndThenEveryPeriod)
{
    // The shape of a transfer wait: a done event and a progress timer, with the queue.
    UniqueHandle done(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    UniqueHandle timer(CreateWaitableTimerW(nullptr, FALSE, nullptr));
    HANDLE handles[] = {done.get(), timer.get()};
    LARGE_INTEGER atOnce{0};
    auto start = Clock::now();
    // The timer is automatic with a period of 40 ms, so ticks fall at about 0, 40, 80 and 120 ms
    // after this call.
    ASSERT_TRUE(SetWaitableTimer(timer.get(), &atOnce, 40, nullptr, nullptr, FALSE));

    EXPECT_EQ(MsgWaitForMultipleObjects(2, handles, FALSE, 0, 0x00FF), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(MsgWaitForMultipleObjects(2, handles, FALSE, 0, 0x00FF), WAIT_TIMEOUT); // one tick, one wait
    for (int tick = 1; tick <= 3; ++tick)
        ASSERT_EQ(MsgWaitForMultipleObjects(2, handles, FALSE, patience, 0x00FF), WAIT_OBJECT_0 + 1);
    // The poll above took the tick at 0, so the loop's three ticks end no earlier than 3 * 40 =
    // 120 ms.
    EXPECT_GE(since(start), 120ms);

    std::thread worker([&] { SetEvent(done.get()); });
    worker.join();
    // The event has index 0 and is therefore reported even if another tick is due as well.
    EXPECT_EQ(MsgWaitForMultipleObjects(2, handles, FALSE, patience, 0x00FF), WAIT_OBJECT_0);

    ASSERT_TRUE(CancelWaitableTimer(timer.get()));
    // 100 ms spans two periods, enough for a timer still running to show itself.
    EXPECT_EQ(WaitForSingleObject(timer.get(), 100), WAIT_TIMEOUT);
}

TEST_F(WaitTest, AOneShotTimerTicksOnceAtItsDueTime)
{
    UniqueHandle timer(CreateWaitableTimerW(nullptr, FALSE, nullptr));
    LARGE_INTEGER due = dueIn(40ms);
    auto start = Clock::now();
    // A period of 0 makes it tick just once.
    ASSERT_TRUE(SetWaitableTimer(timer.get(), &due, 0, nullptr, nullptr, FALSE));

    EXPECT_EQ(WaitForSingleObject(timer.get(), 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(timer.get(), patience), WAIT_OBJECT_0);
    EXPECT_GE(since(start), 40ms);
    // The wait before this one reset the timer, and twice the original delay passes without a
    // second tick.
    EXPECT_EQ(WaitForSingleObject(timer.get(), 80), WAIT_TIMEOUT);
}

TEST_F(WaitTest, AManualTimerStaysSignalledUntilSetAgain)
{
    // The second argument asks for manual reset, so the two polls below both succeed.
    UniqueHandle timer(CreateWaitableTimerW(nullptr, TRUE, nullptr));
    LARGE_INTEGER past{1}; // an absolute time in 1601
    ASSERT_TRUE(SetWaitableTimer(timer.get(), &past, 0, nullptr, nullptr, FALSE));
    EXPECT_EQ(WaitForSingleObject(timer.get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(timer.get(), 0), WAIT_OBJECT_0);

    LARGE_INTEGER later = dueIn(10'000ms);
    // Setting the timer again clears its signalled state at once. The new due time lies ten
    // seconds ahead, so the poll cannot meet it.
    ASSERT_TRUE(SetWaitableTimer(timer.get(), &later, 0, nullptr, nullptr, FALSE));
    EXPECT_EQ(WaitForSingleObject(timer.get(), 0), WAIT_TIMEOUT);
    ASSERT_TRUE(CancelWaitableTimer(timer.get()));
}

TEST_F(WaitTest, AWaitOnATimerWakesForADueTimeMovedEarlierMeanwhile)
{
    UniqueHandle timer(CreateWaitableTimerW(nullptr, FALSE, nullptr));
    // Far beyond patience: the 10-second wait can only succeed if the new due time reaches a wait
    // already in progress.
    LARGE_INTEGER late = dueIn(60'000ms);
    ASSERT_TRUE(SetWaitableTimer(timer.get(), &late, 0, nullptr, nullptr, FALSE));
    auto start = Clock::now();
    std::thread setter([&] {
        std::this_thread::sleep_for(20ms);
        LARGE_INTEGER soon = dueIn(20ms);
        SetWaitableTimer(timer.get(), &soon, 0, nullptr, nullptr, FALSE);
    });
    EXPECT_EQ(WaitForSingleObject(timer.get(), patience), WAIT_OBJECT_0);
    // 20 ms of sleep before the timer is set again, plus its new delay of 20 ms.
    EXPECT_GE(since(start), 40ms);
    setter.join();
}

} // namespace
