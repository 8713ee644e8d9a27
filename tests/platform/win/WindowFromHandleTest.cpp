/*
 * Checks that windowFromHandle gives the Window object behind a handle on the thread that owns it,
 * and null for another thread, a null handle or a destroyed window.
 */
#include "win/RecordingWindow.h"

#include "platform/win/WindowFromHandle.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace win;
using wintest::MessageLog;
using wintest::RecordingWindow;

TEST(WindowFromHandle, FindsTheObjectOfAWindowOfThisThreadOnly)
{
    MessageLog log;
    RecordingWindow parent(log), child(log);
    ASSERT_NE(parent.create(), nullptr);
    ASSERT_NE(child.create(parent.hwnd(), 206), nullptr);
    EXPECT_EQ(windowFromHandle(GetDlgItem(parent.hwnd(), 206)), &child);
    EXPECT_EQ(windowFromHandle(parent.hwnd()), &parent);
    EXPECT_EQ(windowFromHandle(nullptr), nullptr);

    // Starts non-null, so that the null checked below must come from the call in the thread.
    Window* elsewhere = &child;
    std::thread([&] { elsewhere = windowFromHandle(child.hwnd()); }).join();
    EXPECT_EQ(elsewhere, nullptr); // only the owner may touch the object

    const HWND gone = child.hwnd();
    ASSERT_TRUE(DestroyWindow(gone));
    EXPECT_EQ(windowFromHandle(gone), nullptr);
}

} // namespace
