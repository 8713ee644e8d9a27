#pragma once

#include "platform/win/Kernel.h"
#include "platform/win/Messages.h"
#include "platform/win/TimerGlance.h"
#include "platform/win/Types.h"
#include "platform/win/Waiter.h"

#include <array>
#include <atomic>
#include <deque>
#include <optional>
#include <vector>

namespace win {

// A message that another thread sent with SendMessageW, waiting for this queue's thread to handle it.
// It lives on the sender's stack; the sender sleeps until `done`.
struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    Waiter* sender = nullptr;
    LRESULT result = 0;
    bool done = false;
};

// Which messages a retrieval accepts: the window, number and kind filters of PeekMessageW and GetMessageW.
struct MessageFilter {
    HWND hwnd = nullptr; // null: any window of the thread and thread messages; HWND(-1): thread messages only
    UINT first = 0;      // first and last both 0: every number
    UINT last = 0;
    DWORD kinds = QS_ALLINPUT; // QS_ bits; WM_QUIT is of kind QS_POSTMESSAGE

    // `kind`: the message's QS_ bit.
    bool accepts(HWND target, UINT message, DWORD kind) const;
};

// The message queue of one thread: messages posted to it, messages sent to it from other threads, its
// windows' timers and a pending quit. Every member expects the kernel lock to be held, except the few
// that say otherwise.
class MessageQueue {
public:
    explicit MessageQueue(Waiter& owner) : owner_(&owner) {}

    bool isOpen() const { return owner_ != nullptr; }
    // The thread has ended: waiting senders are answered with 0 and nothing is accepted any more.
    void close();

    bool post(const MSG& message);
    // Queues `message` before everything already posted, so that a translated character follows its key.
    void postFirst(const MSG& message);
    void postQuit(int exitCode);
    bool send(SentMessage& message);
    // Takes the oldest message sent to this thread off the queue; null when there is none.
    SentMessage* takeSent();

    // The first message that `filter` accepts: posted messages in order, then WM_QUIT, then the WM_TIMER
    // of a due timer. Posted input (keys, mouse) keeps its place among the other posted messages. The clock
    // is read only when there are timers.
    std::optional<MSG> find(const MessageFilter& filter, bool remove);
    // Whether a message of a kind in `wakeMask` (QS_ bits) is waiting to be retrieved.
    bool hasWaiting(DWORD wakeMask, Clock::time_point now) const;
    std::optional<Clock::time_point> nextTimerDue() const;

    void setTimer(HWND hwnd, UINT_PTR id, Clock::duration period, Clock::time_point now);
    bool killTimer(HWND hwnd, UINT_PTR id);
    void killTimers(HWND hwnd);

    // Without the kernel lock, so that the queue's thread can tell an empty queue at the cost of a load
    // (a long task asks after every step): the kinds (QS_ bits) of what is queued as of the last change,
    // QS_POSTMESSAGE for a pending quit and QS_TIMER while there is any timer, due or not. A message that
    // another thread queued before this is read is in it.
    DWORD waitingKinds() const { return waiting_.load(std::memory_order_acquire); }
    // Without the kernel lock: whether the earliest timer is due at `now`.
    bool hasTimerDue(Clock::time_point now) const
    {
        return nextTimerDue_.load(std::memory_order_acquire) <= now.time_since_epoch().count();
    }
    // Only the queue's own thread, without the kernel lock: when a long task looks at the timers.
    TimerGlance& timerGlance() { return glance_; }
    // Under the lock: the timers were just looked at (see TimerGlance::looked).
    void noteTimerLook();

private:
    struct Timer {
        HWND hwnd;
        UINT_PTR id;
        Clock::duration period;
        Clock::time_point due;
    };

    void wakeOwner();
    void count(UINT message, bool added);
    // Sets what waitingKinds() and hasTimerDue() read; after every change.
    void publish();

    Waiter* owner_;
    std::deque<MSG> posted_;
    std::array<std::size_t, 8> postedByKind_{}; // indexed by the bit number of the message's QS_ kind
    std::deque<SentMessage*> sent_;
    std::vector<Timer> timers_;
    bool quit_ = false;
    int quitCode_ = 0;
    std::atomic<DWORD> waiting_{0};
    std::atomic<Clock::rep> nextTimerDue_{Clock::duration::max().count()};
    TimerGlance glance_;
};

} // namespace win
