/*
 * Carries calls and posts between threads through one queue per apartment. call() queues a Pending
 * on the target, wakes its thread and waits on the caller's own channel, where it also runs calls
 * back of the same causality. serve() runs the body on the target's thread, and complete() hands
 * the result back. One mutex guards the queues, wait lists and flags of all channels, and it is
 * not held while a body runs. A thread finds its own channel through a thread-local.
 */
#include "platform/com/ApartmentChannel.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

namespace com {

// Either a call, with `body` and `caller`, or a post, with `post` alone. The waiting caller and
// the queue share it; `result` and `done` belong to the call lock.
struct ApartmentChannel::Pending {
    std::uint64_t causality = 0;
    Body body;
    std::function<void()> post;                 // a call nobody waits for
    std::shared_ptr<ApartmentChannel> caller;   // null for a post
    HRESULT result = S_OK;
    bool done = false;
};

namespace {

// One lock for every apartment's queue and waits: a call touches two apartments at once, and one lock
// cannot be taken in two orders.
std::mutex& callMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::atomic<ApartmentWakerFactory> wakerFactory{nullptr};
std::atomic<std::uint64_t> lastCausality{0};

// The causality of the call this thread is serving; 0 when it serves none.
thread_local std::uint64_t servedCausality = 0;

// Closes the apartment of a thread that ends without its last CoUninitialize.
struct ThreadApartment {
    std::shared_ptr<ApartmentChannel> channel;
    ~ThreadApartment()
    {
        if (channel)
            channel->close();
    }
};
thread_local ThreadApartment thisThread;

class ServingCausality {
public:
    // Saving the old value lets serving nest: a body of causality 3 that serves a call of
    // causality 5 gets 3 back afterwards.
    explicit ServingCausality(std::uint64_t causality) : saved_(std::exchange(servedCausality, causality)) {}
    ~ServingCausality() { servedCausality = saved_; }
    ServingCausality(const ServingCausality&) = delete;
    ServingCausality& operator=(const ServingCausality&) = delete;

private:
    std::uint64_t saved_;
};

} // namespace

void setApartmentWakerFactory(ApartmentWakerFactory factory) noexcept { wakerFactory.store(factory); }

std::shared_ptr<ApartmentChannel> ApartmentChannel::current() { return thisThread.channel; }

void ApartmentChannel::openForThisThread()
{
    const ApartmentWakerFactory factory = wakerFactory.load();
    thisThread.channel = std::make_shared<ApartmentChannel>(factory ? factory() : Waker{});
}

void ApartmentChannel::closeForThisThread()
{
    // The thread-local is emptied first, so that a post run by close() already finds this thread
    // in no apartment.
    if (const std::shared_ptr<ApartmentChannel> channel = std::exchange(thisThread.channel, nullptr))
        channel->close();
}

std::size_t servePendingCalls()
{
    const std::shared_ptr<ApartmentChannel> channel = ApartmentChannel::current();
    return channel ? channel->serveAll() : 0;
}

void serveCallsUntil(std::chrono::steady_clock::time_point deadline)
{
    if (const std::shared_ptr<ApartmentChannel> channel = ApartmentChannel::current())
        channel->serveUntil(deadline);
    else
        std::this_thread::sleep_until(deadline);
}

ApartmentChannel::ApartmentChannel(Waker waker) : owner_(std::this_thread::get_id()), waker_(std::move(waker)) {}

HRESULT ApartmentChannel::call(Body body)
{
    const std::shared_ptr<ApartmentChannel> caller = current();
    if (!caller)
        return CO_E_NOTINITIALIZED;
    if (caller.get() == this)
        return body();

    auto pending = std::make_shared<Pending>();
    // A call made while serving keeps the causality it serves, which is how the waiting caller
    // knows it: A calls B as 1, B calls back as 1, and A runs that inside its wait. Fresh numbers
    // start at 1, as 0 means none.
    pending->causality = servedCausality != 0 ? servedCausality : ++lastCausality;
    pending->body = std::move(body);
    pending->caller = caller;

    std::unique_lock lock(callMutex());
    if (closed_)
        return RPC_E_DISCONNECTED;
    // This apartment's thread waits for the caller and serves only its own causality: it would never
    // take this call, and the caller would never stop waiting.
    if (!waits_.empty() && waits_.back().callee == caller.get() && waits_.back().causality != pending->causality)
        return RPC_E_CALL_REJECTED;
    // The wait is known before the call can be seen, so that a call back on another causality is
    // refused at once.
    caller->waits_.push_back({this, pending->causality});
    caller->refuseCallsFrom(this, pending->causality);
    queue_.push_back(pending);
    changed_.notify_all();
    if (waker_) {
        lock.unlock(); // the waker takes the message layer's own lock
        waker_();
        lock.lock();
    }
    // `done` is tested before any wait, as the call may have been completed while the lock was
    // released for the waker or a call back.
    while (!pending->done) {
        const auto mine = std::find_if(caller->queue_.begin(), caller->queue_.end(), [&](const auto& queued) {
            return queued->causality == pending->causality;
        });
        if (mine == caller->queue_.end()) {
            // The wait is on the caller's own condition, which both complete() and a newly queued
            // call back notify.
            caller->changed_.wait(lock);
            continue;
        }
        const std::shared_ptr<Pending> callback = *mine;
        caller->queue_.erase(mine);
        lock.unlock();
        caller->serve(callback);
        lock.lock();
    }
    // Nested calls have popped their own entries by now, so the last one is this call's.
    caller->waits_.pop_back();
    return pending->result;
}

void ApartmentChannel::post(std::function<void()> body)
{
    {
        std::unique_lock lock(callMutex());
        if (closed_) {
            lock.unlock();
            body();
            return;
        }
        auto pending = std::make_shared<Pending>();
        // Outside any served call this is 0, which no waiting caller matches; otherwise the post
        // may run inside such a caller's wait.
        pending->causality = servedCausality;
        pending->post = std::move(body);
        queue_.push_back(std::move(pending));
        changed_.notify_all();
    }
    if (waker_)
        waker_();
}

// Takes one item at a time, so what arrives while a body runs is served too. The count includes
// posts.
std::size_t ApartmentChannel::serveAll()
{
    std::size_t served = 0;
    for (;;) {
        std::shared_ptr<Pending> next;
        {
            std::lock_guard lock(callMutex());
            if (queue_.empty())
                return served;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        serve(next);
        ++served;
    }
}

void ApartmentChannel::serveUntil(std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        {
            std::unique_lock lock(callMutex());
            // The condition is tested once more at the deadline, so calls already queued then are
            // still served.
            if (!changed_.wait_until(lock, deadline, [this] { return !queue_.empty(); }))
                return;
        }
        (void)serveAll();
    }
}

void ApartmentChannel::serveUntilStopped()
{
    for (;;) {
        {
            std::unique_lock lock(callMutex());
            changed_.wait(lock, [this] { return stopRequested_ || !queue_.empty(); });
            // A stop takes effect only once the queue is empty. Clearing the flag lets the loop be
            // run again.
            if (stopRequested_ && queue_.empty()) {
                stopRequested_ = false;
                return;
            }
        }
        (void)serveAll();
    }
}

std::size_t ApartmentChannel::queuedCalls() const
{
    std::lock_guard lock(callMutex());
    return static_cast<std::size_t>(
        std::count_if(queue_.begin(), queue_.end(), [](const auto& pending) { return pending->caller != nullptr; }));
}

void ApartmentChannel::stopLoop()
{
    std::lock_guard lock(callMutex());
    stopRequested_ = true;
    changed_.notify_all();
}

void ApartmentChannel::close()
{
    std::deque<std::shared_ptr<Pending>> left;
    {
        std::lock_guard lock(callMutex());
        closed_ = true;
        // Taken in the same locked step that sets closed_, so nothing can be queued in between.
        // The posts run after the lock is released, as they may need it themselves.
        left.swap(queue_);
        for (const auto& pending : left)
            if (pending->caller)
                complete(*pending, RPC_E_DISCONNECTED);
    }
    for (const auto& pending : left)
        if (pending->post)
            pending->post();
}

void ApartmentChannel::serve(const std::shared_ptr<Pending>& pending)
{
    const ServingCausality serving(pending->causality);
    if (pending->post) {
        pending->post();
        return;
    }
    HRESULT result = E_UNEXPECTED;
    try {
        result = pending->body();
    } catch (...) {
        result = E_UNEXPECTED; // no exception may cross an interface
    }
    std::lock_guard lock(callMutex());
    complete(*pending, result);
}

// Posts have no caller and so never match. Calls of the same causality stay, because the waiting
// thread serves those.
void ApartmentChannel::refuseCallsFrom(const ApartmentChannel* callee, std::uint64_t causality)
{
    for (auto it = queue_.begin(); it != queue_.end();) {
        if ((*it)->caller.get() == callee && (*it)->causality != causality) {
            complete(**it, RPC_E_CALL_REJECTED);
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
}

// Expects the call lock and a Pending with a caller, so never a post. It notifies the caller's
// channel because call() waits there.
void ApartmentChannel::complete(Pending& pending, HRESULT result)
{
    pending.result = result;
    pending.done = true;
    pending.caller->changed_.notify_all();
}

} // namespace com
