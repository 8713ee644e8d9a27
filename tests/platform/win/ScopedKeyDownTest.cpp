/*
 * Checks that a key reads as down while either a ScopedKeyDown or the noted key messages hold it,
 * and that ending one source leaves the other in force. The messages are handed straight to
 * noteKeyMessage, so no queue is involved.
 */
#include "platform/win/Input.h"
#include "platform/win/Messages.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

using win::GetKeyState;

constexpr int control = static_cast<int>(win::VK_CONTROL);

void noteKey(win::UINT message, win::WPARAM key)
{
    win::MSG msg;
    msg.message = message;
    msg.wParam = key;
    win::noteKeyMessage(msg);
}

TEST(ScopedKeyDownTest, HoldsTheKeyWhateverTheKeyMessagesSayAndNests)
{
    ASSERT_GE(GetKeyState(control), 0);
    {
        const win::ScopedKeyDown outer(control);
        EXPECT_LT(GetKeyState(control), 0);
        noteKey(win::WM_KEYUP, win::VK_CONTROL);
        EXPECT_LT(GetKeyState(control), 0);
        {
            const win::ScopedKeyDown inner(control);
            EXPECT_LT(GetKeyState(control), 0);
        }
        EXPECT_LT(GetKeyState(control), 0); // the outer hold is still there
        EXPECT_GE(GetKeyState(static_cast<int>(win::VK_SHIFT)), 0);
    }
    EXPECT_GE(GetKeyState(control), 0);

    // A key the messages hold down stays down when a hold ends.
    noteKey(win::WM_KEYDOWN, win::VK_CONTROL);
    { const win::ScopedKeyDown hold(control); }
    EXPECT_LT(GetKeyState(control), 0);
    // Key state outlives the test on this thread, so the key is released again here.
    noteKey(win::WM_KEYUP, win::VK_CONTROL);
    EXPECT_GE(GetKeyState(control), 0);
}

TEST(ScopedKeyDownTest, BelongsToItsThread)
{
    const win::ScopedKeyDown hold(control);
    // Empty until the other thread writes it, which tells a real reading of 0 from none.
    std::optional<win::SHORT> elsewhere;
    std::thread([&] { elsewhere = GetKeyState(control); }).join();
    ASSERT_TRUE(elsewhere.has_value());
    EXPECT_GE(*elsewhere, 0);
}

TEST(ScopedKeyDownTest, KeysOutsideTheRangeAreIgnored)
{
    // One below and one above the key codes 0 to 255.
    const win::ScopedKeyDown below(-1);
    const win::ScopedKeyDown above(256);
    EXPECT_EQ(GetKeyState(-1), 0);
    EXPECT_EQ(GetKeyState(256), 0);
}

} // namespace
