/*
 * Checks window timers through the queue of the thread that sets them: ticks arrive as WM_TIMER
 * and are seen by GetMessageW, pumpPending and MsgWaitForMultipleObjects. The fixture empties the
 * queue around each test and clears the log once the window exists, so log_ holds only what the
 * test itself causes.
 */
#include "win/RecordingWindow.h"

#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Synchronization.h"
#include "platform/win/Timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace win;
using namespace std::chrono_literals;
using wintest::MessageLog;
using wintest::RecordingWindow;

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::discardPending();
        hwnd_ = window_.create();
        log_.clear();
    }
    void TearDown() override { wintest::discardPending(); }

    MessageLog log_;
    // Must stay below log_, which its initialiser uses; it is then also destroyed first.
    RecordingWindow window_{log_};
    HWND hwnd_ = nullptr;
};

TEST_F(TimerTest, AWindowTimerTicksEveryPeriodWhileTheThreadRetrievesMessages)
{
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(SetTimer(hwnd_, 7, 20, nullptr), 7u);
    for (int tick = 0; tick < 3; ++tick) {
        MSG message;
        ASSERT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
        EXPECT_EQ(message.hwnd, hwnd_);
        EXPECT_EQ(message.message, WM_TIMER);
        EXPECT_EQ(message.wParam, 7u);
    }
    // The clock is read before SetTimer, so three ticks of 20 ms cannot end sooner.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 60ms);

    ASSERT_TRUE(KillTimer(hwnd_, 7));
    EXPECT_FALSE(KillTimer(hwnd_, 7));
    // Longer than two periods, so a timer still running would have ticked.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(pumpPending(), 0u);
}

TEST_F(TimerTest, ADueTickWaitsBehindPostedMessagesAndWakesAMessageWait)
{
    SetTimer(hwnd_, 1, 20, nullptr);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10'000, QS_TIMER), WAIT_OBJECT_0);
    PostMessageW(hwnd_, WM_USER, 0, 0);

    // The tick was due before WM_USER was posted, yet comes second.
    EXPECT_EQ(pumpPending(), 2u);
    EXPECT_EQ(log_, (MessageLog{{hwnd_, WM_USER, 0, 0}, {hwnd_, WM_TIMER, 1, 0}}));

    DestroyWindow(hwnd_); // takes its timers along
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_TIMER), WAIT_TIMEOUT);
}

} // namespace
