/*
 * Exercises focus, mouse capture, the cursor and key state through the calls that set and read
 * them. Two child windows under one parent write to a single log, so a test can check the order of
 * messages across windows as well as their parameters. The cursor test watches through a listener
 * instead, and the key test drives the message queue without a window.
 */
#include "win/RecordingWindow.h"

#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/WaitCursor.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace win;
using wintest::MessageLog;
using wintest::RecordingWindow;

WPARAM asWParam(HWND hwnd) { return reinterpret_cast<WPARAM>(hwnd); }
LPARAM asLParam(HWND hwnd) { return reinterpret_cast<LPARAM>(hwnd); }

class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        top_ = parent_.create();
        a_ = tree_.create(top_, 205);
        b_ = list_.create(top_, 206);
        // Drops what creating the three windows logged, so that the tests compare only messages
        // they cause.
        log_.clear();
    }
    void TearDown() override
    {
        // Focus and capture belong to the thread, not to the fixture, so they are given up here,
        // while the windows and the log still exist.
        SetFocus(nullptr);
        ReleaseCapture();
    }

    MessageLog log_;
    RecordingWindow parent_{log_}, tree_{log_}, list_{log_};
    HWND top_ = nullptr, a_ = nullptr, b_ = nullptr;
};

TEST_F(InputTest, FocusMovesWithKillBeforeSet)
{
    EXPECT_EQ(SetFocus(a_), nullptr);
    EXPECT_EQ(GetFocus(), a_);
    EXPECT_EQ(SetFocus(a_), a_); // already there: nothing is sent
    EXPECT_EQ(SetFocus(b_), a_);
    EXPECT_EQ(GetFocus(), b_);
    EXPECT_EQ(SetFocus(nullptr), b_);
    EXPECT_EQ(GetFocus(), nullptr);
    // The four SetFocus calls send one, none, two and one messages. wParam names the window on the
    // other side of the move, or 0 when there is none.
    EXPECT_EQ(log_, (MessageLog{
                        {a_, WM_SETFOCUS, 0, 0},
                        {a_, WM_KILLFOCUS, asWParam(b_), 0},
                        {b_, WM_SETFOCUS, asWParam(a_), 0},
                        {b_, WM_KILLFOCUS, 0, 0},
                    }));
}

TEST_F(InputTest, FocusBelongsToTheThreadAndLeavesADestroyedWindow)
{
    SetFocus(a_);
    // Both start non-null, so the nullptr results below must have been written by the other
    // thread.
    HWND otherThreadsFocus = a_;
    HWND refused = a_;
    std::thread([&] {
        otherThreadsFocus = GetFocus();
        refused = SetFocus(b_);
    }).join();
    EXPECT_EQ(otherThreadsFocus, nullptr);
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(GetFocus(), a_);

    DestroyWindow(a_);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(InputTest, CaptureTellsTheWindowThatLosesIt)
{
    EXPECT_EQ(SetCapture(a_), nullptr);
    EXPECT_EQ(GetCapture(), a_);
    EXPECT_EQ(SetCapture(b_), a_);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    // lParam names the window that takes the capture; a plain release gives 0.
    EXPECT_EQ(log_, (MessageLog{{a_, WM_CAPTURECHANGED, 0, asLParam(b_)}, {b_, WM_CAPTURECHANGED, 0, 0}}));

    SetCapture(a_);
    DestroyWindow(a_);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, TheCursorListenerSeesEachChangeAndTheWaitCursorNests)
{
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    HCURSOR sizing = LoadCursorW(nullptr, IDC_SIZEWE);
    ASSERT_TRUE(arrow && wait && sizing);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_WAIT), wait);
    EXPECT_NE(wait, arrow);
    EXPECT_EQ(GetCursor(), arrow);

    std::vector<HCURSOR> seen;
    auto previous = setCursorListener([&](HCURSOR cursor) { seen.push_back(cursor); });
    SetCursor(sizing);
    {
        WaitCursor outer;
        {
            WaitCursor inner; // already waiting: no change
        }
        SetCursor(arrow);
        // The arrow set above replaced the wait cursor without ending the wait, so this puts it
        // back and the listener hears of it.
        outer.restore();
        outer.restore(); // already the wait cursor: no change
    }
    DoWaitCursor(-1); // no wait is on: nothing happens
    DoWaitCursor(0);
    SetCursor(arrow);
    // The listener refers to the local vector, so it must be replaced before the test returns.
    setCursorListener(previous);

    // The wait ends with the cursor from before it began.
    EXPECT_EQ(seen, (std::vector<HCURSOR>{sizing, wait, arrow, wait, sizing, arrow}));
}

TEST(KeyState, FollowsTheKeyMessagesTakenFromTheQueue)
{
    // The down state is the sign bit of the result: a negative value means down, zero or more
    // means up.
    EXPECT_GE(GetKeyState(static_cast<int>(VK_CONTROL)), 0);
    PostMessageW(nullptr, WM_KEYDOWN, VK_CONTROL, 0);
    EXPECT_GE(GetKeyState(static_cast<int>(VK_CONTROL)), 0); // still waiting in the queue
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_GE(GetKeyState(static_cast<int>(VK_CONTROL)), 0); // looked at, not taken
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_LT(GetKeyState(static_cast<int>(VK_CONTROL)), 0);
    PostMessageW(nullptr, WM_KEYUP, VK_CONTROL, 0);
    pumpPending();
    EXPECT_GE(GetKeyState(static_cast<int>(VK_CONTROL)), 0);
    EXPECT_EQ(GetKeyState(-1), 0);
}

} // namespace
