#include "TreeFixture.h"

#include "platform/win/Synchronization.h"
#include "platform/win/Timer.h"
#include "support/QueueProbe.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace views::test {
namespace {

constexpr int kFilesPerDirectory = 100;

// The walk lets its thread's queue run between entries: messages that come while it is under way are
// handled while it is under way, whoever queued them.
class WalkMessagesTest : public ::testing::Test {
protected:
    // A window of the host on the walk's thread; it notes at which phone call each message arrived.
    class Listener final : public win::Window {
    public:
        explicit Listener(WalkMessagesTest& test) : test_(test) { create(); }

        struct Arrival {
            win::UINT message;
            std::size_t callsBegun; // phone calls the walk had begun when the message was handled
        };
        std::vector<Arrival> arrivals;

    protected:
        win::LRESULT windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override
        {
            if (message == win::WM_APP || message == win::WM_TIMER) {
                arrivals.push_back({message, test_.callsBegun_});
                return 0;
            }
            return win::Window::windowProc(message, wParam, lParam);
        }

    private:
        WalkMessagesTest& test_;
    };

    void SetUp() override
    {
        auto& fs = host.phone.fileSystem();
        for (const std::u16string directory : {u"a", u"b"}) {
            ASSERT_EQ(fs.makeDirectory(directory), emulator::FsError::None);
            for (int file = 0; file < kFilesPerDirectory; ++file) {
                const std::u16string path = directory + u"/f" + std::u16string(1, u'0' + file / 10) +
                                            std::u16string(1, u'0' + file % 10) + u".bin";
                ASSERT_EQ(fs.writeFile(path, false, 0x000100FF, {1}), emulator::FsError::None);
            }
        }
        startOver();
    }

    // An empty tree with only the root item, as before an exploration.
    void startOver()
    {
        host.tree().DeleteAllItems();
        host.records().freeAll();
        root_ = host.tree().InsertItem(u"/", images::kDirectory, images::kOpenDirectory);
    }

    // Walks the whole phone; `action` runs on the walk's thread as its phone call number `call` begins.
    void walk(std::size_t call, std::function<void()> action)
    {
        callsBegun_ = 0;
        host.phone.callLog().setObserver([this, call, action](const emulator::CallRecord&) {
            if (++callsBegun_ == call)
                action();
        });
        EXPECT_TRUE(host.tree().fillDirectory(u"", root_));
        host.phone.callLog().setObserver({});
    }

    std::size_t callsBegun() const { return callsBegun_; }

    TreeHost host;
    Listener listener{*this};

private:
    ui::HTREEITEM root_ = nullptr;
    std::size_t callsBegun_ = 0; // only the walk's thread counts
};

constexpr std::size_t kEarlyCall = 3; // the walk lists more than two hundred entries after it

TEST_F(WalkMessagesTest, AMessageQueuedDuringTheWalkIsHandledWhileItIsStillUnderWay)
{
    struct Source {
        const char* name;
        std::function<void(win::HWND)> queue;
    };
    const Source sources[] = {
        {"posted by the walk's thread", [](win::HWND hwnd) { win::PostMessageW(hwnd, win::WM_APP, 0, 0); }},
        {"posted by another thread",
            [](win::HWND hwnd) { std::thread([hwnd] { win::PostMessageW(hwnd, win::WM_APP, 0, 0); }).join(); }},
    };
    for (const Source& source : sources) {
        listener.arrivals.clear();
        walk(kEarlyCall, [&] { source.queue(listener.hwnd()); });
        ASSERT_EQ(listener.arrivals.size(), 1u) << source.name;
        EXPECT_GE(listener.arrivals[0].callsBegun, kEarlyCall) << source.name;
        EXPECT_LT(listener.arrivals[0].callsBegun, callsBegun()) << source.name << ": the walk went on after it";
        startOver();
    }
}

TEST_F(WalkMessagesTest, AMessageSentFromAnotherThreadDuringTheWalkIsAnsweredWhileItIsStillUnderWay)
{
    std::thread sender;
    std::atomic<win::LRESULT> answer{-1};
    bool queued = false;
    walk(kEarlyCall, [&] {
        sender = std::thread([&, hwnd = listener.hwnd()] { answer = win::SendMessageW(hwnd, win::WM_APP, 0, 0); });
        queued = testsupport::waitUntilQueued(win::QS_SENDMESSAGE);
    });
    win::pumpPending(); // frees the sender if the walk failed to
    sender.join();
    EXPECT_TRUE(queued);
    EXPECT_EQ(answer, 0);
    ASSERT_EQ(listener.arrivals.size(), 1u);
    EXPECT_GT(listener.arrivals[0].callsBegun, kEarlyCall); // not by the wait for it, but by the walk
    EXPECT_LT(listener.arrivals[0].callsBegun, callsBegun());
}

TEST_F(WalkMessagesTest, ATimersMessageArrivesDuringALongWalk)
{
    ASSERT_TRUE(win::SetTimer(listener.hwnd(), 1, 10, nullptr));
    walk(kEarlyCall, [] {
        // Sleeps until the timer is due; the wait leaves its message to the walk.
        EXPECT_EQ(win::MsgWaitForMultipleObjects(0, nullptr, win::FALSE, 10'000, win::QS_TIMER), win::WAIT_OBJECT_0);
    });
    EXPECT_TRUE(win::KillTimer(listener.hwnd(), 1));
    // A slow machine may have given a tick before the wait as well.
    auto tick = std::find_if(listener.arrivals.begin(), listener.arrivals.end(),
                             [](const Listener::Arrival& arrival) { return arrival.callsBegun >= kEarlyCall; });
    ASSERT_NE(tick, listener.arrivals.end());
    EXPECT_EQ(tick->message, static_cast<win::UINT>(win::WM_TIMER));
    EXPECT_LT(tick->callsBegun, callsBegun()) << "the walk went on after it";
}

} // namespace
} // namespace views::test
