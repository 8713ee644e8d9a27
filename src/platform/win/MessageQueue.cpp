/*
 * Keeps one thread's pending work as posted messages, sent messages, timers and a quit flag, and
 * hands it out through find and takeSent. Each change ends in publish, which condenses the state
 * into two atomics that the owning thread reads without the kernel lock; a change without it would
 * leave that thread acting on stale kinds. Additions then wake the owner, removals do not. The
 * counts in postedByKind_ mirror posted_, which spares publish and hasWaiting a walk of the deque.
 */
#include "platform/win/MessageQueue.h"

#include "platform/win/CoarseClock.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"

#include <algorithm>
#include <bit>

namespace win {

namespace {

// Input is posted like any other message here (by tests or a front end), so the kind that the wake mask
// tests is read from the message number.
DWORD kindOf(UINT message)
{
    // The range takes in WM_CHAR (0x0102), so a translated character counts as key input too.
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST)
        return QS_KEY;
    if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE)
        return QS_MOUSEMOVE;
    if ((message > WM_MOUSEMOVE && message <= WM_MOUSELAST) ||
        (message > WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK))
        return QS_MOUSEBUTTON;
    if (message == WM_HOTKEY)
        return QS_HOTKEY;
    // Each return is a single bit no higher than QS_HOTKEY, bit 7, which lets count use the bit
    // number as an index into the eight counters.
    return QS_POSTMESSAGE;
}

HWND threadOnly() { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1)); }

// The first due time after `now`, in whole periods from `due`, so that a late pump does not bunch ticks.
Clock::time_point nextDue(Clock::time_point due, Clock::duration period, Clock::time_point now)
{
    // The division drops the fraction and the 1 steps past `now`: due 100, period 10, now 125
    // gives 100 + 10 * 3 = 130, and now 100 gives 110. `period` must not be zero.
    return due + period * ((now - due) / period + 1);
}

} // namespace

bool MessageFilter::accepts(HWND target, UINT message, DWORD kind) const
{
    // A null target is a thread message: it passes a null or HWND(-1) filter but not one that
    // names a window.
    bool window = hwnd == nullptr || (hwnd == threadOnly() ? target == nullptr : target == hwnd);
    // WM_QUIT passes every number filter, so that a loop filtering by number still ends.
    bool number = (first == 0 && last == 0) || (message >= first && message <= last) || message == WM_QUIT;
    return window && number && (kinds & kind) != 0;
}

void MessageQueue::close()
{
    // The senders' results stay at their initial 0. The messages live on the senders' stacks, so
    // the pointers are dropped below while the kernel lock still keeps the senders from going on.
    for (SentMessage* message : sent_) {
        message->done = true;
        message->sender->wake.notify_all();
    }
    sent_.clear();
    posted_.clear();
    postedByKind_.fill(0);
    timers_.clear();
    owner_ = nullptr;
    publish();
}

bool MessageQueue::post(const MSG& message)
{
    if (!isOpen())
        return false;
    posted_.push_back(message);
    count(message.message, true);
    publish();
    wakeOwner();
    return true;
}

void MessageQueue::postFirst(const MSG& message)
{
    if (!isOpen())
        return;
    posted_.push_front(message);
    count(message.message, true);
    publish();
    wakeOwner();
}

void MessageQueue::postQuit(int exitCode)
{
    // Quit is a flag and not an entry in posted_, so find can hold it back until no posted message
    // matches; a second call before it is retrieved only replaces the code.
    quit_ = true;
    quitCode_ = exitCode;
    publish();
    wakeOwner();
}

bool MessageQueue::send(SentMessage& message)
{
    if (!isOpen())
        return false;
    // Only the pointer is queued: the caller must keep the message alive until `done`. After a
    // false return nothing will set `done`, so the caller must not wait for it.
    sent_.push_back(&message);
    publish();
    wakeOwner();
    return true;
}

SentMessage* MessageQueue::takeSent()
{
    if (sent_.empty())
        return nullptr;
    SentMessage* message = sent_.front();
    // Taken off before its window procedure runs, so that a nested delivery goes on to the next
    // message and does not handle this one twice.
    sent_.pop_front();
    publish();
    return message;
}

std::optional<MSG> MessageQueue::find(const MessageFilter& filter, bool remove)
{
    auto found = std::find_if(posted_.begin(), posted_.end(), [&](const MSG& message) {
        return filter.accepts(message.hwnd, message.message, kindOf(message.message));
    });
    if (found != posted_.end()) {
        // Copied first, because erasing invalidates the iterator.
        MSG message = *found;
        if (remove) {
            count(message.message, false);
            posted_.erase(found);
            publish();
        }
        return message;
    }
    // Tested as a thread message of the posted kind, so a filter for one window, or one without
    // QS_POSTMESSAGE, leaves the quit pending.
    if (quit_ && filter.accepts(nullptr, WM_QUIT, QS_POSTMESSAGE)) {
        if (remove) {
            quit_ = false;
            publish();
        }
        return MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0, GetTickCount(), {}};
    }
    if (timers_.empty() || (filter.kinds & QS_TIMER) == 0)
        return std::nullopt;
    const Clock::time_point now = Clock::now();
    // The first due timer in list order wins, not the one that has been due longest.
    for (Timer& timer : timers_) {
        if (timer.due <= now && filter.accepts(timer.hwnd, WM_TIMER, QS_TIMER)) {
            if (remove) {
                // Moving the due time on is what consumes the tick; a peek without removal leaves
                // the timer due and finds it again.
                timer.due = nextDue(timer.due, timer.period, now);
                publish();
            }
            return MSG{timer.hwnd, WM_TIMER, timer.id, 0, GetTickCount(), {}};
        }
    }
    return std::nullopt;
}

bool MessageQueue::hasWaiting(DWORD wakeMask, Clock::time_point now) const
{
    // QS_ALLPOSTMESSAGE is bit 8, which has no counter, so it is folded into the bit that posted
    // messages are counted under.
    if (wakeMask & QS_ALLPOSTMESSAGE)
        wakeMask |= QS_POSTMESSAGE;
    for (int bit = 0; bit < static_cast<int>(postedByKind_.size()); ++bit) {
        if ((wakeMask & (1u << bit)) && postedByKind_[bit] > 0)
            return true;
    }
    if ((wakeMask & QS_POSTMESSAGE) && quit_)
        return true;
    if ((wakeMask & QS_SENDMESSAGE) && !sent_.empty())
        return true;
    if (wakeMask & QS_TIMER) {
        auto due = nextTimerDue();
        // Unlike waitingKinds, which reports QS_TIMER for any timer, this asks for one that is
        // already due, so a wait does not end early.
        return due && *due <= now;
    }
    return false;
}

std::optional<Clock::time_point> MessageQueue::nextTimerDue() const
{
    auto earliest = std::min_element(timers_.begin(), timers_.end(),
                                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
    if (earliest == timers_.end())
        return std::nullopt;
    return earliest->due;
}

void MessageQueue::setTimer(HWND hwnd, UINT_PTR id, Clock::duration period, Clock::time_point now)
{
    // Setting an existing timer again replaces it: the old due time is lost and the full period
    // starts from `now`.
    killTimer(hwnd, id);
    timers_.push_back({hwnd, id, period, now + period});
    publish();
    glance_.lookNext(); // only the owner sets its timers, and the glance is its own
    wakeOwner();        // a thread already waiting must learn the new, possibly earlier, due time
}

bool MessageQueue::killTimer(HWND hwnd, UINT_PTR id)
{
    const bool killed =
        std::erase_if(timers_, [&](const Timer& timer) { return timer.hwnd == hwnd && timer.id == id; }) > 0;
    publish();
    return killed;
}

void MessageQueue::killTimers(HWND hwnd)
{
    std::erase_if(timers_, [&](const Timer& timer) { return timer.hwnd == hwnd; });
    publish();
}

void MessageQueue::noteTimerLook()
{
    // The coarse clock first: the glance relies on it reading no later than the precise one.
    const Clock::duration coarse = CoarseClock::now();
    const Clock::time_point precise = Clock::now();
    // peekUnderLock calls this after find, so a tick just taken has already been moved on and the
    // glance gets the due time of the next one.
    glance_.looked(coarse, precise, nextTimerDue(), CoarseClock::resolution());
}

void MessageQueue::wakeOwner()
{
    // Null once the queue is closed, when the waiter may no longer exist.
    if (owner_)
        owner_->wake.notify_all();
}

void MessageQueue::publish()
{
    DWORD kinds = 0;
    for (std::size_t bit = 0; bit < postedByKind_.size(); ++bit) {
        if (postedByKind_[bit] > 0)
            kinds |= DWORD{1} << bit;
    }
    if (quit_)
        kinds |= QS_POSTMESSAGE;
    if (!sent_.empty())
        kinds |= QS_SENDMESSAGE;
    if (!timers_.empty())
        kinds |= QS_TIMER;
    const auto due = nextTimerDue();
    // The due time first, so that whoever sees the kinds sees the timers that go with them.
    nextTimerDue_.store(due ? due->time_since_epoch().count() : Clock::duration::max().count(),
                        std::memory_order_release);
    // This release store pairs with the acquire load in waitingKinds. Without timers the due time
    // is the largest count, which hasTimerDue takes as not due.
    waiting_.store(kinds, std::memory_order_release);
}

void MessageQueue::count(UINT message, bool added)
{
    // Must be called once for each entry added to or removed from posted_, or the published kinds
    // no longer match the deque.
    std::size_t& kind = postedByKind_[std::countr_zero(kindOf(message))];
    if (added)
        ++kind;
    else
        --kind;
}

} // namespace win
