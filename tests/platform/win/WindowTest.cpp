/*
 * Checks the life of a window from creation to destruction, its place in the parent and child
 * tree, and the messages it gets on the way. The RecordingWindow objects of a test write to the
 * fixture's one log, so comparing that log checks the order across windows as well as the content.
 * Where only later messages matter, a test clears the log after its windows are created. A handler
 * set on a window can answer a message with a value, or return nullopt to give no answer of its
 * own.
 */
#include "win/RecordingWindow.h"

#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Notify.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

using namespace win;
using wintest::MessageLog;
using wintest::RecordingWindow;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { wintest::discardPending(); }
    void TearDown() override { wintest::discardPending(); }

    MessageLog log_;
};

TEST_F(WindowTest, ChildrenKnowTheirParentAndIdentifier)
{
    RecordingWindow parent(log_), tree(log_), list(log_);
    HWND top = parent.create();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(tree.create(top, 205), nullptr);
    ASSERT_NE(list.create(top, 206), nullptr);

    EXPECT_NE(tree.hwnd(), list.hwnd());
    EXPECT_EQ(GetParent(tree.hwnd()), top);
    EXPECT_EQ(GetParent(top), nullptr);
    EXPECT_EQ(GetDlgCtrlID(list.hwnd()), 206);
    EXPECT_EQ(GetDlgItem(top, 205), tree.hwnd());
    EXPECT_EQ(GetDlgItem(top, 207), nullptr);
    EXPECT_EQ(log_, (MessageLog{{top, WM_CREATE, 0, 0}, {tree.hwnd(), WM_CREATE, 0, 0}, {list.hwnd(), WM_CREATE, 0, 0}}));

    EXPECT_EQ(tree.create(top, 205), nullptr); // one window per object
    RecordingWindow orphan(log_);
    EXPECT_EQ(orphan.create(reinterpret_cast<HWND>(0x7FFF0), 1), nullptr);
}

TEST_F(WindowTest, RefusingCreateDestroysTheNewWindow)
{
    RecordingWindow window(log_);
    // Answering WM_CREATE with -1 refuses the window: it is told WM_DESTROY and create returns
    // null.
    window.handler = [](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE)
            return -1;
        return std::nullopt;
    };
    EXPECT_EQ(window.create(), nullptr);
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[1].message, WM_DESTROY);
    // The object has already lost its handle, so the logged WM_CREATE entry is where the test
    // finds it.
    EXPECT_FALSE(IsWindow(log_[0].hwnd));
    EXPECT_EQ(window.hwnd(), nullptr);
}

TEST_F(WindowTest, DestroyingTellsTheParentFirstThenEachChild)
{
    RecordingWindow parent(log_), first(log_), second(log_), grandchild(log_);
    HWND top = parent.create();
    HWND a = first.create(top, 1);
    HWND b = second.create(top, 2);
    HWND c = grandchild.create(a, 3);
    HWND seenChildFromParent = nullptr;
    parent.handler = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DESTROY)
            seenChildFromParent = GetDlgItem(top, 2); // the children still exist at this point
        return std::nullopt;
    };
    log_.clear();

    ASSERT_TRUE(DestroyWindow(top));
    // Depth first: c is a child of a and so comes before b, the sibling of a.
    EXPECT_EQ(log_, (MessageLog{{top, WM_DESTROY, 0, 0}, {a, WM_DESTROY, 0, 0}, {c, WM_DESTROY, 0, 0}, {b, WM_DESTROY, 0, 0}}));
    EXPECT_EQ(seenChildFromParent, b);
    for (HWND gone : {top, a, b, c})
        EXPECT_FALSE(IsWindow(gone));
    EXPECT_EQ(first.hwnd(), nullptr);
    EXPECT_FALSE(DestroyWindow(top));
}

TEST_F(WindowTest, AnObjectThatGoesFirstLeavesItsParentAndHearsNothing)
{
    RecordingWindow parent(log_);
    HWND top = parent.create();
    auto child = std::make_unique<RecordingWindow>(log_);
    HWND inner = child->create(top, 9);
    auto grandchild = std::make_unique<RecordingWindow>(log_);
    HWND innermost = grandchild->create(inner, 10);
    log_.clear();

    // Destroys the object while its window still exists. That window's own WM_DESTROY is not
    // logged, but the grandchild's is, since its object is still alive.
    child.reset();
    EXPECT_EQ(log_, (MessageLog{{innermost, WM_DESTROY, 0, 0}})); // its children are still told
    EXPECT_FALSE(IsWindow(inner));
    EXPECT_EQ(GetDlgItem(top, 9), nullptr);
    EXPECT_EQ(grandchild->hwnd(), nullptr);
}

TEST_F(WindowTest, OnlyTheOwnerThreadDestroysAndRunsTheWindow)
{
    RecordingWindow window(log_);
    HWND hwnd = window.create();
    log_.clear();
    // Both results start as the opposite of what is expected, so the checks can't pass unless the
    // thread's calls set them.
    BOOL destroyed = TRUE;
    LRESULT dispatched = 1;
    std::thread([&] {
        destroyed = DestroyWindow(hwnd);
        // Dispatched directly rather than posted, to show that another thread gets 0 and the
        // window's log stays empty.
        MSG message{hwnd, WM_USER, 0, 0, 0, {}};
        dispatched = DispatchMessageW(&message);
    }).join();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(dispatched, 0);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(log_.empty());
}

TEST_F(WindowTest, CloseDestroysByDefault)
{
    RecordingWindow window(log_);
    HWND hwnd = window.create();
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    // Only WM_CLOSE was queued. WM_DESTROY reaches the window while that message is being handled
    // and does not add to the count.
    EXPECT_EQ(pumpPending(), 1u);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(log_.back().message, WM_DESTROY);
}

TEST_F(WindowTest, AChildNotifiesItsParentWithTheStandardHeader)
{
    RecordingWindow parent(log_), tree(log_);
    HWND top = parent.create();
    HWND child = tree.create(top, 205);
    NMHDR received;
    parent.handler = [&](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_NOTIFY)
            return std::nullopt;
        // Copies the header during the call, so the fields can be compared afterwards with what
        // the child sent.
        received = *reinterpret_cast<const NMHDR*>(lParam);
        return 17;
    };
    log_.clear();

    NMHDR header{child, 205, 4};
    // The parent's answer of 17 comes back as the result. The header's idFrom, 205, also travels
    // as wParam, and lParam is the address of this very header, not of a copy.
    EXPECT_EQ(notifyParent(header), 17);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].hwnd, top);
    EXPECT_EQ(log_[0].message, WM_NOTIFY);
    EXPECT_EQ(log_[0].wParam, 205u);
    EXPECT_EQ(log_[0].lParam, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(received.hwndFrom, child);
    EXPECT_EQ(received.idFrom, 205u);
    EXPECT_EQ(received.code, 4u);

    // The parent's handler would answer 17, so a result of 0 shows that it was not asked.
    NMHDR fromTop{top, 0, 1};
    EXPECT_EQ(notifyParent(fromTop), 0); // no parent to tell
}

} // namespace
