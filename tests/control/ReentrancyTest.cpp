/*
 * Checks what the control does when its host calls back into it while a directory walk is still
 * running. A test hands an action to duringTheWalk, which posts a message to a window owned by the
 * fixture, and then makes the call that starts a walk. The walk dispatches that message, the
 * window procedure runs the action in the middle of it, and the outer call returns later. The
 * action must be set before the walk starts, because the message has to be waiting in the queue by
 * then. The checks after the outer call see the state once both the walk and any postponed call
 * are done.
 */
#include "ControlFixture.h"

#include "platform/win/Message.h"

#include <algorithm>
#include "platform/win/Messages.h"

namespace control::test {
namespace {

// A host that calls back into the control from the walk's dispatched messages and events.
class ReentrancyTest : public ControlTest {
protected:
    // Gives the phone a root with three directories, so one complete walk enumerates four: the
    // root, a, b and c. The counts of 4 and 8 in the tests rest on this.
    void SetUp() override
    {
        ControlTest::SetUp();
        for (const char16_t* directory : {u"a", u"b", u"c"})
            addDirectory(directory);
        addFile(u"a/f.txt");
    }

    // Runs `action` once, from the first message the walk dispatches.
    void duringTheWalk(std::function<void()> action)
    {
        // Posting only queues the message. The action stays in `callback` until something on this
        // thread dispatches it.
        callback = std::move(action);
        win::PostMessageW(window.hwnd(), kCallBack, 0, 0);
    }

    static constexpr win::UINT kCallBack = win::WM_APP + 1;

    // A window of the host, on the same thread, whose messages the walk dispatches.
    class HostWindow final : public win::Window {
    public:
        explicit HostWindow(ReentrancyTest& test) : test_(test) { create(); }

    protected:
        win::LRESULT windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override
        {
            if (message == kCallBack && test_.callback) {
                // Recorded before the action runs, since the action may itself end the control's
                // life or change its state. The null check is for a control that was already
                // released.
                test_.sawWalkRunning = test_.control && test_.control->exploring();
                // The exchange empties `callback` before the action starts, so messages dispatched
                // inside the action cannot run it a second time.
                std::exchange(test_.callback, nullptr)();
                return 0;
            }
            return win::Window::windowProc(message, wParam, lParam);
        }

    private:
        ReentrancyTest& test_;
    };

    std::function<void()> callback;
    bool sawWalkRunning = false;
    // Declared last, so the members its window procedure uses exist before the window is created
    // and outlive it.
    HostWindow window{*this};
};

// A nested Explore is postponed. Had it run inside the first walk, the two would fill the same
// tree and records; four records show that one walk's result is left.
TEST_F(ReentrancyTest, ExploreDuringAWalkWaitsUntilTheWalkIsOver)
{
    ASSERT_TRUE(startup());
    duringTheWalk([&] { call(u"Explore", {com::Variant(u"")}); });
    call(u"Explore", {com::Variant(u"")});
    EXPECT_TRUE(sawWalkRunning);
    // Two whole walks, one after the other: the second started from scratch.
    EXPECT_EQ(phone.callLog().calls("EnumDirectories").size(), 8u);
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"/", "  a", "  b", "  c"}));
    EXPECT_EQ(control->records().count(), 4u);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"a", "b", "c"}));
}

// The postponed Shutdown takes effect before the outer Explore returns, so the views are already
// empty and the phone released at the checks.
TEST_F(ReentrancyTest, ShutdownDuringAWalkRunsWhenTheWalkIsOver)
{
    ASSERT_TRUE(startup());
    duringTheWalk([&] { call(u"Shutdown", {com::Variant(com::LONG{0})}); });
    call(u"Explore", {com::Variant(u"")});
    EXPECT_TRUE(sawWalkRunning);
    EXPECT_EQ(phone.callLog().calls("EnumDirectories").size(), 4u); // the walk finished
    EXPECT_EQ(control->tree().GetCount(), 0u);
    EXPECT_EQ(control->records().count(), 0u);
    EXPECT_FALSE(control->phoneDevice());
}

// The inner call comes later and wins: the tree that Explore built from the phone's root is
// replaced by one that starts at a.
TEST_F(ReentrancyTest, ReloadDuringAWalkWaitsAndKeepsTheNewRoot)
{
    ASSERT_TRUE(startup());
    duringTheWalk([&] { call(u"ReloadUI", {com::Variant(u"a")}); });
    call(u"Explore", {com::Variant(u"")});
    EXPECT_EQ(control->rootDirectory(), u"a");
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(listNames(), (std::vector<std::string>{"f.txt"}));
}

TEST_F(ReentrancyTest, AHostReleasingTheControlDuringAWalkDoesNotPullItAway)
{
    ASSERT_TRUE(startup());
    CKIVExpCtl* raw = control.get();
    duringTheWalk([&] {
        control->SetClientSite(nullptr);
        control = nullptr; // the host's last reference
    });
    // Must be taken before Explore, because the action drops the fixture's reference during the
    // call.
    com::ComPtr<CKIVExpCtl> caller(raw); // the reference the host's call holds, as a host's call would
    caller->Explore(u"");
    EXPECT_EQ(caller->records().count(), 4u); // the walk completed on a live control
    caller = nullptr;                          // now it goes
    EXPECT_EQ(control, nullptr);
}

// These commands are refused at once rather than postponed like Explore, Shutdown and ReloadUI.
// Five results also prove that the action ran, as the vector would otherwise be empty.
TEST_F(ReentrancyTest, CommandsThatChangeThePhoneAreRefusedWhileTheTreeIsWalked)
{
    startAndExplore();
    std::vector<bool> results;
    duringTheWalk([&] {
        for (const char16_t* command : {u"NewDir", u"Delete", u"NewFile", u"NewLink", u"Properties"})
            results.push_back(call(command).asBool());
    });
    call(u"ReloadUI", {com::Variant(u"")});
    EXPECT_EQ(results, std::vector<bool>(5, false));
    EXPECT_TRUE(desktop.messageBoxes().empty()); // no dialog or question came up
    const std::vector<std::string> messages = sink->debugMessages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(),
                  "The phone's directories are still being read; the command was not run."),
        5);
}

TEST_F(ReentrancyTest, APressOnTheRootDuringTheWalkLeavesTheWholeRootListed)
{
    startAndExplore();
    duringTheWalk([&] {
        // Half an item's height down falls in the first row, which is the root's.
        win::SendMessageW(control->tree().hwnd(), win::WM_LBUTTONDOWN, win::MK_LBUTTON,
            win::MAKELPARAM(10, ui::TreeCtrl::itemHeight / 2));
    });
    call(u"ReloadUI", {com::Variant(u"")});
    EXPECT_TRUE(sawWalkRunning);
    EXPECT_EQ(control->tree().GetSelectedItem(), control->rootTreeItem());
    EXPECT_EQ(listNames(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ReentrancyTest, ASortChosenDuringTheWalkOrdersTheRootsRows)
{
    startAndExplore();
    const auto clickNameHeader = [&] {
        win::SendMessageW(control->list().hwnd(), win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(5, 5));
    };
    duringTheWalk([&] {
        clickNameHeader(); // ascending
        // One click would give a, b, c, the same as the unsorted expectation elsewhere; the second
        // makes the chosen order visible.
        clickNameHeader(); // descending
    });
    call(u"ReloadUI", {com::Variant(u"")});
    EXPECT_TRUE(sawWalkRunning);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"c", "b", "a"}));
    // The root's record took the order: listed again, the rows keep it.
    control->tree().selectDirectory(u"a");
    control->tree().SelectItem(control->rootTreeItem());
    EXPECT_EQ(listNames(), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(ReentrancyTest, ReloadKeepsTheSelectedDirectoryAndTheSettings)
{
    startAndExplore();
    put(u"OptionMask", com::Variant(com::LONG{0x003}));
    call(u"ViewList");
    control->tree().SelectItem(control->tree().findItemByPath(u"b"));
    // Added after the first walk, so the list can show it only if the reload read the phone again.
    addDirectory(u"b/new");
    // A null string names no new root, so the current one is kept.
    call(u"ReloadUI", {com::Variant(static_cast<const char16_t*>(nullptr))});
    EXPECT_EQ(control->rootDirectory(), u"");
    EXPECT_EQ(control->tree().recordOf(control->tree().GetSelectedItem())->path(), u"b");
    EXPECT_EQ(listNames(), (std::vector<std::string>{"new"}));
    EXPECT_EQ(get(u"OptionMask").asLong(), 0x003);
    EXPECT_EQ(call(u"GetListState").asShort(), 3);
}

} // namespace
} // namespace control::test
