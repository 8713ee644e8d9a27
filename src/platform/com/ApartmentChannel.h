#pragma once

#include "platform/com/HResult.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace com {

// The door of one apartment: calls from other apartments queue here and run on the apartment's thread.
//
// A thread that makes a call waits until it has run, and while it waits it serves, of the calls queued
// for its own apartment, only those that its call caused (the same causality: the callee's calls back,
// such as the reads and writes of a stream the caller handed over), nothing else. A call that could only
// wait for ever, because the callee's thread is itself waiting for the caller on another causality, is
// refused with RPC_E_CALL_REJECTED instead (also when that wait begins after the call was queued). Longer
// cycles through a third apartment are not detected.
//
// Outside such waits the apartment's thread serves its calls when its message loop dispatches the wake
// message (win's loops do), when it calls serveAll(), or in serveUntilStopped(), the loop of a thread
// that does nothing else.
class ApartmentChannel : public std::enable_shared_from_this<ApartmentChannel> {
public:
    using Body = std::function<HRESULT()>;
    using Waker = std::function<void()>;

    // The calling thread's apartment; null when it is in none.
    static std::shared_ptr<ApartmentChannel> current();
    // The first CoInitialize of a thread opens its apartment, the last CoUninitialize closes it (as does
    // the thread's end).
    static void openForThisThread();
    static void closeForThisThread();

    explicit ApartmentChannel(Waker waker);
    ApartmentChannel(const ApartmentChannel&) = delete;
    ApartmentChannel& operator=(const ApartmentChannel&) = delete;

    // Runs `body` on this apartment's thread and answers its result: at once when the caller is in this
    // apartment; CO_E_NOTINITIALIZED when the caller is in none; RPC_E_DISCONNECTED when this apartment
    // has ended (also while the call waited).
    [[nodiscard]] HRESULT call(Body body);
    // Queues `body` without waiting for it (a release, for instance). Runs it on the calling thread when
    // the apartment has ended, as there is nowhere else left.
    void post(std::function<void()> body);

    // Serves every call queued now. Only the apartment's thread calls it.
    std::size_t serveAll();
    // Serves the calls that come until `deadline`. Only the apartment's thread calls it.
    void serveUntil(std::chrono::steady_clock::time_point deadline);
    // Serves calls until stopLoop(). Only the apartment's thread calls it.
    void serveUntilStopped();
    void stopLoop();

    bool isOwnThread() const noexcept { return std::this_thread::get_id() == owner_; }
    // Calls queued and not yet taken, whose callers wait for them (posts are not counted).
    std::size_t queuedCalls() const;

    // The apartment ends: queued calls are answered RPC_E_DISCONNECTED, queued posts run now. Called by
    // the last CoUninitialize of its thread.
    void close();

private:
    struct Pending;
    struct Wait {
        const ApartmentChannel* callee;
        std::uint64_t causality;
    };

    void serve(const std::shared_ptr<Pending>& pending);
    // Expects the call lock. Refuses the queued calls of `callee` that a wait on `callee` would deadlock.
    void refuseCallsFrom(const ApartmentChannel* callee, std::uint64_t causality);
    static void complete(Pending& pending, HRESULT result);

    std::thread::id owner_;
    Waker waker_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Pending>> queue_; // guarded by the call lock, as everything below
    std::vector<Wait> waits_;                    // the outgoing calls this thread waits in, innermost last
    bool closed_ = false;
    bool stopRequested_ = false;
};

// How the calling thread's message loop learns of calls for its apartment. win's message layer installs
// it: the factory runs on the thread entering its apartment and answers what wakes that thread's loop.
using ApartmentWakerFactory = ApartmentChannel::Waker (*)();
void setApartmentWakerFactory(ApartmentWakerFactory factory) noexcept;

// Serves the calls queued for the calling thread's apartment; 0 when there were none or it has none.
std::size_t servePendingCalls();
// Serves the calling thread's apartment's calls as they come until `deadline`; a thread in no apartment
// just sleeps until then.
void serveCallsUntil(std::chrono::steady_clock::time_point deadline);

} // namespace com
