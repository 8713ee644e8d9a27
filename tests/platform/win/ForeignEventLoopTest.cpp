/*
 * Tests a callback that runs while a thread waits with its message queue included, so that another
 * event loop can go on working during the wait. A ForeignEventLoop installs the callback for its
 * own lifetime, and the wait then calls it until an awaited handle is set or a message arrives.
 * The tests also cover the waits that must not call it and the nesting of two installed loops.
 */
#include "platform/win/ForeignEvents.h"

#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Synchronization.h"
#include "platform/win/UniqueHandle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace win;
using namespace std::chrono_literals;

// A screen loop that records its runs and, at run `actAt`, does what a screen handler might: set the
// event the control waits for, or post a message to the waiting thread.
struct ScreenLoop {
    std::vector<std::string> runs;
    HANDLE event = nullptr;
    // Counts from 1, since the run is recorded before the comparison: with 3, two runs do nothing
    // and the third acts.
    int actAt = 1;
    enum class Act { setEvent, postMessage, nothing } act = Act::setEvent;

    void operator()()
    {
        runs.push_back("run");
        if (static_cast<int>(runs.size()) != actAt)
            return;
        if (act == Act::setEvent)
            (void)SetEvent(event);
        else if (act == Act::postMessage)
            (void)PostMessageW(nullptr, WM_USER, 0, 0);
    }
};

TEST(ForeignEventLoopTest, AWaitWithTheQueueRunsTheScreenLoopUntilWhatItDidEndsTheWait)
{
    struct Case {
        const char* name;
        ScreenLoop::Act act;
        int actAt;
        DWORD expected;
    } cases[] = {
        {"the screen's handler sets the awaited event", ScreenLoop::Act::setEvent, 3, WAIT_OBJECT_0},
        {"the screen's handler posts to the waiting thread", ScreenLoop::Act::postMessage, 2, WAIT_OBJECT_0 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        ScreenLoop screen{{}, event.get(), c.actAt, c.act};
        {
            // The lambda captures by reference so that runs are recorded in `screen` itself and
            // can be counted after the loop is removed.
            const ForeignEventLoop installed([&screen] { screen(); }, 1ms);
            const HANDLE handles[] = {event.get()};
            // With one handle, WAIT_OBJECT_0 means the event and WAIT_OBJECT_0 + 1 means input in
            // the queue.
            EXPECT_EQ(MsgWaitForMultipleObjects(1, handles, FALSE, INFINITE, QS_ALLINPUT), c.expected);
        }
        EXPECT_EQ(screen.runs.size(), static_cast<std::size_t>(c.actAt));
        // Clears the posted WM_USER, which could otherwise end a later wait on this thread that
        // includes the queue.
        pumpPending();
    }
}

TEST(ForeignEventLoopTest, WaitsWithoutTheQueueAndWaitsAfterItsRemovalLeaveTheScreenLoopAlone)
{
    const UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ScreenLoop screen{{}, event.get(), 1, ScreenLoop::Act::nothing};
    {
        const ForeignEventLoop installed([&screen] { screen(); }, 1ms);
        EXPECT_EQ(WaitForSingleObject(event.get(), 30), WAIT_TIMEOUT);
    }
    const HANDLE handles[] = {event.get()};
    EXPECT_EQ(MsgWaitForMultipleObjects(1, handles, FALSE, 30, QS_ALLINPUT), WAIT_TIMEOUT);
    EXPECT_TRUE(screen.runs.empty());
}

TEST(ForeignEventLoopTest, TheLoopInstalledBeforeComesBackWhenTheInnerOneGoes)
{
    const UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::vector<std::string> runs;
    const ForeignEventLoop outer([&] { runs.push_back("outer"); (void)SetEvent(event.get()); }, 1ms);
    { const ForeignEventLoop inner([&] { runs.push_back("inner"); }, 1ms); }
    const HANDLE handles[] = {event.get()};
    // The wait has no timeout and only the outer loop sets the event, so it returns only if
    // removing the inner loop brought the outer one back.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, handles, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    EXPECT_EQ(runs, std::vector<std::string>{"outer"});
}

} // namespace
