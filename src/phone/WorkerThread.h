#pragma once

#include <functional>
#include <latch>
#include <thread>

namespace phone {

// The one thread of a runner call. Its procedure waits at the start until release(), so that the caller
// can ready what the worker's first call relies on. The object joins the thread when it goes (releasing
// it first if nobody did), so a worker never outlives the block on the caller's stack that it was handed,
// as long as the block is declared before the WorkerThread. The join is short: by then the worker has set
// its done event, or the caller is unwinding and must wait for the worker's call to end anyway.
class WorkerThread {
public:
    using Procedure = std::function<void()>;
    // Makes a running thread of a procedure; a thread that is not joinable means none could be made.
    using Starter = std::function<std::thread(Procedure)>;

    // The ordinary starter: a new thread with the default stack, running at once.
    static std::thread start(Procedure procedure) noexcept;

    WorkerThread(Procedure procedure, const Starter& starter);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    bool started() const noexcept { return thread_.joinable(); }
    void release() noexcept;

private:
    std::latch gate_{1};
    bool released_ = false;
    std::thread thread_; // last: the thread may run as soon as it is made
};

} // namespace phone
