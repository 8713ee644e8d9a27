/*
 * Drives the calling thread's message queue by posting to it and taking messages back with peeks,
 * GetMessageW and pumpPending. Tests that only retrieve compare the MSG fields, while the pump
 * test compares the windows' shared log, since a message reaches that log only when a window
 * procedure runs. Other threads come in to post to a sleeping reader and to show what becomes of a
 * thread's id once it has ended. The tests share one thread and so one queue, which the fixture
 * empties before and after each.
 */
#include "win/RecordingWindow.h"

#include "platform/win/Message.h"
#include "platform/win/Messages.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace win;
using wintest::MessageLog;
using wintest::Received;
using wintest::RecordingWindow;

// As a window filter, -1 picks the messages posted with a null window, whereas a null filter takes
// those of windows as well.
const HWND threadMessagesOnly = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));

using MessageQueueTest = wintest::TwoWindowsTest;

TEST_F(MessageQueueTest, PostedMessagesComeInOrderAndPeekWithoutRemovalLeavesThem)
{
    ASSERT_TRUE(PostMessageW(first_.hwnd(), WM_USER, 1, 10));
    ASSERT_TRUE(PostMessageW(nullptr, WM_APP, 2, 20));
    ASSERT_TRUE(PostMessageW(second_.hwnd(), WM_USER, 3, 30));

    MSG message;
    for (int peek = 0; peek < 2; ++peek) {
        ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(message.hwnd, first_.hwnd());
        EXPECT_EQ(message.wParam, 1u);
    }
    std::vector<Received> got;
    for (int get = 0; get < 3; ++get) {
        ASSERT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
        got.push_back({message.hwnd, message.message, message.wParam, message.lParam});
    }
    EXPECT_EQ(got, (std::vector<Received>{{first_.hwnd(), WM_USER, 1, 10},
                                          {nullptr, WM_APP, 2, 20},
                                          {second_.hwnd(), WM_USER, 3, 30}}));
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(log_.empty()); // retrieving is not dispatching
}

TEST_F(MessageQueueTest, FiltersPickByWindowAndNumberAndRemoveOnlyWhatTheyFind)
{
    PostMessageW(first_.hwnd(), WM_USER + 1, 0, 0);
    PostMessageW(second_.hwnd(), WM_USER + 2, 0, 0);
    PostMessageW(nullptr, WM_USER + 3, 0, 0);
    PostMessageW(first_.hwnd(), WM_KEYDOWN, 'A', 0);

    struct Case {
        HWND window;
        UINT first;
        UINT last;
        UINT expected; // 0: nothing passes
    };
    // A range of 0 to 0 means no filter by number. Window and range must both pass: the second
    // window has no key message, so the sixth case finds nothing.
    const Case cases[] = {
        {nullptr, 0, 0, WM_USER + 1},
        {second_.hwnd(), 0, 0, WM_USER + 2},
        {threadMessagesOnly, 0, 0, WM_USER + 3},
        {nullptr, WM_KEYFIRST, WM_KEYLAST, WM_KEYDOWN},
        {nullptr, WM_USER + 2, WM_USER + 3, WM_USER + 2},
        {second_.hwnd(), WM_KEYFIRST, WM_KEYLAST, 0},
        {nullptr, WM_USER + 3, WM_USER + 3, WM_USER + 3}, // a range of one number
    };
    for (const Case& c : cases) {
        MSG message;
        BOOL found = PeekMessageW(&message, c.window, c.first, c.last, PM_NOREMOVE);
        EXPECT_EQ(found, c.expected != 0 ? TRUE : FALSE) << "filter 0x" << std::hex << c.first << "-" << c.last;
        if (found) {
            EXPECT_EQ(message.message, c.expected);
        }
    }

    MSG message;
    // Takes WM_USER + 2 from the middle of the queue; the others must keep their order.
    ASSERT_TRUE(PeekMessageW(&message, second_.hwnd(), 0, 0, PM_REMOVE));
    std::vector<UINT> rest;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        rest.push_back(message.message);
    EXPECT_EQ(rest, (std::vector<UINT>{WM_USER + 1, WM_USER + 3, WM_KEYDOWN}));
}

TEST_F(MessageQueueTest, QuitComesAfterThePostedMessagesAndEndsGetMessage)
{
    // Posted first but given last: the quit waits until the posted messages are taken.
    PostQuitMessage(3);
    PostMessageW(first_.hwnd(), WM_USER, 0, 0);

    MSG message;
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(message.message, WM_USER);
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)); // the quit is given once

    PostQuitMessage(4);
    EXPECT_EQ(GetMessageW(&message, nullptr, WM_USER, WM_USER), FALSE); // a number filter does not hold it
}

TEST_F(MessageQueueTest, GetMessageRefusesAWindowFilterThatIsNoWindowOfTheThread)
{
    HWND gone = nullptr;
    {
        // Leaving the block destroys the window, so gone keeps the value of a handle that names
        // nothing.
        RecordingWindow window(log_);
        gone = window.create();
    }
    MSG message;
    // The error result is -1, which counts as true, so a loop that tests only for nonzero would
    // not stop on it.
    EXPECT_EQ(GetMessageW(&message, gone, 0, 0), -1);
    EXPECT_FALSE(PostMessageW(gone, WM_USER, 0, 0));
}

TEST_F(MessageQueueTest, GetMessageSleepsUntilAnotherThreadPosts)
{
    // Read here because the same call inside the lambda would give the poster's id.
    DWORD self = GetCurrentThreadId();
    std::thread poster([self] {
        // Gives the reader time to fall asleep on an empty queue; the expected result is the same
        // if the post comes first.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        PostThreadMessageW(self, WM_APP, 7, 0);
    });
    MSG message;
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
    poster.join();
    EXPECT_EQ(message.hwnd, nullptr);
    EXPECT_EQ(message.message, WM_APP);
    EXPECT_EQ(message.wParam, 7u);
}

TEST_F(MessageQueueTest, AThreadThatHasEndedTakesNoThreadMessages)
{
    DWORD ended = 0;
    std::thread([&] {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE); // gives the thread its queue
        ended = GetCurrentThreadId();
        // Succeeds while the thread still runs, so the refusal below comes from its end and not
        // from a bad id.
        EXPECT_TRUE(PostThreadMessageW(ended, WM_USER, 0, 0));
    }).join();
    EXPECT_NE(ended, GetCurrentThreadId());
    EXPECT_FALSE(PostThreadMessageW(ended, WM_USER, 0, 0));
}

TEST_F(MessageQueueTest, PumpTranslatesKeysAndDispatchesWhatHandlingPosts)
{
    // Posts from inside a dispatch, then leaves the message to the default handling; the pump must
    // pick up the new message in the same run.
    first_.handler = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER)
            PostMessageW(second_.hwnd(), WM_USER + 1, 0, 0);
        return std::nullopt;
    };
    PostMessageW(first_.hwnd(), WM_KEYDOWN, 'A', 0x1E0001);
    PostMessageW(first_.hwnd(), WM_KEYDOWN, VK_F5, 0);
    PostMessageW(first_.hwnd(), WM_USER, 0, 0);
    PostMessageW(first_.hwnd(), WM_KEYDOWN, '1', 0);

    // Four posted messages, a WM_CHAR each for 'A' and '1', and the one the handler posts: 4 + 2 +
    // 1 = 7.
    EXPECT_EQ(pumpPending(), 7u);
    EXPECT_EQ(log_, (MessageLog{
                        {first_.hwnd(), WM_KEYDOWN, 'A', 0x1E0001},
                        {first_.hwnd(), WM_CHAR, 'a', 0x1E0001}, // right after its key, with its key data
                        {first_.hwnd(), WM_KEYDOWN, VK_F5, 0},   // types no character
                        {first_.hwnd(), WM_USER, 0, 0},
                        {first_.hwnd(), WM_KEYDOWN, '1', 0},
                        {first_.hwnd(), WM_CHAR, '1', 0},
                        {second_.hwnd(), WM_USER + 1, 0, 0},
                    }));
}

TEST_F(MessageQueueTest, PumpStopsAtQuitAndLeavesIt)
{
    PostMessageW(first_.hwnd(), WM_USER, 0, 0);
    PostQuitMessage(5);
    // Counts the WM_USER but not the quit, which stays for GetMessageW below to take; a second
    // pump therefore does nothing.
    EXPECT_EQ(pumpPending(), 1u);
    EXPECT_EQ(pumpPending(), 0u);

    MSG message;
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);
    EXPECT_EQ(message.wParam, 5u);
}

} // namespace
