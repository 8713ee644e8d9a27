#include "win/RecordingWindow.h"

#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Synchronization.h"
#include "platform/win/TimerGlance.h"
#include "platform/win/Timer.h"
#include "support/QueueProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace win;
using wintest::MessageLog;
using wintest::Received;
using wintest::RecordingWindow;

constexpr UINT kAnHour = 3'600'000;

class MessagePeekTest : public wintest::TwoWindowsTest {
protected:
    // Sleeps until one of this thread's timers is due (the wait leaves its WM_TIMER queued).
    static void waitForADueTimer()
    {
        ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10'000, QS_TIMER), WAIT_OBJECT_0);
    }

    // The messages that up to `steps` calls of peekMessageBetweenSteps take, up to the first WM_TIMER
    // (a periodic timer may tick again meanwhile).
    static std::vector<UINT> takenInSteps(unsigned steps)
    {
        std::vector<UINT> taken;
        for (unsigned step = 0; step < steps && (taken.empty() || taken.back() != WM_TIMER); ++step) {
            MSG message;
            if (peekMessageBetweenSteps(&message))
                taken.push_back(message.message);
        }
        return taken;
    }
};

TEST_F(MessagePeekTest, KindFlagsLookOnlyAtTheKindsTheyName)
{
    ASSERT_TRUE(SetTimer(first_.hwnd(), 1, 10, nullptr));
    waitForADueTimer();
    PostMessageW(first_.hwnd(), WM_USER, 0, 0);
    PostMessageW(first_.hwnd(), WM_CHAR, 'a', 0);
    PostMessageW(second_.hwnd(), WM_HOTKEY, 0, 0);

    struct Case {
        const char* name;
        UINT flags;
        UINT expected; // 0: nothing passes
    };
    const Case cases[] = {
        {"no kind flag: every kind", 0, WM_USER},
        {"PM_QS_INPUT", PM_QS_INPUT, WM_CHAR},
        {"keys", QS_KEY << 16, WM_CHAR},
        {"mouse", QS_MOUSE << 16, 0},
        {"PM_QS_POSTMESSAGE", PM_QS_POSTMESSAGE, WM_USER},
        {"hot keys", QS_HOTKEY << 16, WM_HOTKEY},
        {"timers", QS_TIMER << 16, WM_TIMER},
        {"all posted messages", QS_ALLPOSTMESSAGE << 16, WM_USER},
        {"PM_QS_SENDMESSAGE", PM_QS_SENDMESSAGE, 0},
        {"PM_QS_PAINT", PM_QS_PAINT, 0},
    };
    for (const Case& c : cases) {
        MSG message;
        BOOL found = PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | c.flags);
        EXPECT_EQ(found, c.expected != 0 ? TRUE : FALSE) << c.name;
        if (found) {
            EXPECT_EQ(message.message, c.expected) << c.name;
        }
    }

    // The window filter holds as well, and removal takes only what the kinds let through.
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, second_.hwnd(), 0, 0, PM_REMOVE | PM_QS_INPUT));
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_CHAR));
    PostQuitMessage(2);
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_INPUT));
    std::vector<UINT> rest;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE) && rest.size() < 5) {
        rest.push_back(message.message);
        if (message.message == WM_TIMER)
            break; // before it may tick again
    }
    EXPECT_EQ(rest, (std::vector<UINT>{WM_USER, WM_HOTKEY, WM_QUIT, WM_TIMER}));
    EXPECT_TRUE(KillTimer(first_.hwnd(), 1));
}

TEST_F(MessagePeekTest, SentMessagesAreHandledOnlyByPeeksThatAskForThem)
{
    first_.handler = [](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER)
            return static_cast<LRESULT>(wParam + 1);
        return std::nullopt;
    };
    const HWND target = first_.hwnd();
    std::atomic<LRESULT> answer{0};
    std::thread sender([&] { answer = SendMessageW(target, WM_USER, 41, 0); });
    const bool queued = testsupport::waitUntilQueued(QS_SENDMESSAGE);

    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT | PM_QS_POSTMESSAGE));
    EXPECT_TRUE(log_.empty());
    // A sent message is handled by the peek, never returned by it.
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE));
    pumpPending(); // frees the sender if the peek failed to
    sender.join();
    EXPECT_TRUE(queued);
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(log_, (MessageLog{{target, WM_USER, 41, 0}}));
}

TEST_F(MessagePeekTest, AMessageFromAnotherThreadIsSeenByTheFirstPeekAfterThePostReturned)
{
    const DWORD self = GetCurrentThreadId();
    // Once with and once without a timer of the thread: the lock-free look at the queue differs.
    for (bool withTimer : {false, true}) {
        if (withTimer) {
            ASSERT_TRUE(SetTimer(first_.hwnd(), 1, kAnHour, nullptr));
        }
        for (WPARAM round = 0; round < 40; ++round) {
            const bool betweenSteps = round % 2 == 1;
            MSG message;
            ASSERT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
            ASSERT_FALSE(peekMessageBetweenSteps(&message));
            std::thread([&] { EXPECT_TRUE(PostThreadMessageW(self, WM_APP, round, 0)); }).join();

            const BOOL found = betweenSteps ? peekMessageBetweenSteps(&message)
                                            : PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
            ASSERT_TRUE(found) << "round " << round << (withTimer ? " with a timer" : "");
            EXPECT_EQ(message.message, static_cast<UINT>(WM_APP));
            EXPECT_EQ(message.wParam, round);
        }
    }
    EXPECT_TRUE(KillTimer(first_.hwnd(), 1));
}

TEST_F(MessagePeekTest, ASentMessageIsHandledByTheNextStep)
{
    ASSERT_TRUE(SetTimer(first_.hwnd(), 1, kAnHour, nullptr)); // steps look at the clock only now and then
    (void)takenInSteps(3);
    const HWND target = first_.hwnd();
    std::atomic<LRESULT> answer{0};
    std::thread sender([&] { answer = SendMessageW(target, WM_USER, 7, 0); });
    const bool queued = testsupport::waitUntilQueued(QS_SENDMESSAGE);

    MSG message;
    EXPECT_FALSE(peekMessageBetweenSteps(&message)); // handled, not returned
    const MessageLog afterTheStep = log_;
    pumpPending(); // frees the sender if the step failed to
    sender.join();
    EXPECT_TRUE(queued);
    EXPECT_EQ(afterTheStep, (MessageLog{{target, WM_USER, 7, 0}}));
    EXPECT_TRUE(KillTimer(first_.hwnd(), 1));
}

TEST_F(MessagePeekTest, StepsTakeMessagesInTheOrderOfAPlainPeekWithADueTimerLast)
{
    ASSERT_TRUE(SetTimer(first_.hwnd(), 1, 10, nullptr));
    waitForADueTimer();
    PostMessageW(first_.hwnd(), WM_USER, 0, 0);
    PostQuitMessage(3);
    PostMessageW(nullptr, WM_APP, 0, 0);

    // However the steps look at the timers, a due one comes within the steps of one count.
    EXPECT_EQ(takenInSteps(3 + TimerGlance::kStepsPerLook), (std::vector<UINT>{WM_USER, WM_APP, WM_QUIT, WM_TIMER}));
    EXPECT_TRUE(KillTimer(first_.hwnd(), 1));
}

TEST_F(MessagePeekTest, ADueTimerComesAtOnceToAPlainPeekAndWithinACountOfSteps)
{
    ASSERT_TRUE(SetTimer(first_.hwnd(), 1, 10, nullptr));
    (void)takenInSteps(2); // looked at the timer before it was due (a slow machine may take it already)
    waitForADueTimer();

    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(takenInSteps(TimerGlance::kStepsPerLook), (std::vector<UINT>{WM_TIMER}));
    EXPECT_TRUE(KillTimer(first_.hwnd(), 1));
}

TEST_F(MessagePeekTest, ATimerSetBetweenStepsIsLookedAtByTheNextStep)
{
    // On a thread of its own, so that no earlier test has left its steps looking at the timers soon.
    std::thread([] {
        MessageLog log;
        RecordingWindow window(log);
        ASSERT_NE(window.create(), nullptr);
        ASSERT_TRUE(SetTimer(window.hwnd(), 1, kAnHour, nullptr));
        EXPECT_TRUE(takenInSteps(3).empty()); // the first looks and finds the timer an hour away
        ASSERT_TRUE(SetTimer(window.hwnd(), 2, 10, nullptr));
        waitForADueTimer();

        MSG message;
        ASSERT_TRUE(peekMessageBetweenSteps(&message));
        EXPECT_EQ(message.message, static_cast<UINT>(WM_TIMER));
        EXPECT_EQ(message.wParam, 2u);
    }).join();
}

} // namespace
