/*
 * Walks the planned pieces of a folder on a separate thread and passes the steps to the taker in
 * batches through a bounded queue. run() fills batches from walk() and hand() queues them, while
 * takeAll() empties the queue through next(). The queue, finished_ and failure_ are shared under
 * mutex_, and changed_ wakes both sides.
 */
#include "HostScanThread.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace emulator {

namespace {

// Thrown on the walk's thread when the walk is to stop, to leave the walk from wherever it is.
struct Stopped {};

} // namespace

std::jthread startScanThread(std::function<void(std::stop_token)> body)
{
    return std::jthread(std::move(body));
}

// A limit of 0 is raised to 1: with 0 the queue would never have room, and both sides would wait
// for each other.
HostScanThread::HostScanThread(std::filesystem::path folder, std::vector<HostScanPiece> pieces,
                               std::size_t waitingBatches, const ScanThreadStarter& start)
    : folder_(std::move(folder)), pieces_(std::move(pieces)), waitingBatches_(std::max<std::size_t>(waitingBatches, 1))
{
    try {
        // run() may be going before thread_ is assigned, so it must not touch thread_.
        thread_ = start([this](std::stop_token stop) { run(std::move(stop)); });
    } catch (const std::system_error&) {
        // No thread to spare: takeAll() walks on its caller's thread.
    }
}

HostScanThread::~HostScanThread()
{
    // Ends a wait in hand() for room in the queue; thread_'s own destructor then joins.
    thread_.request_stop();
    changed_.notify_all();
}

void HostScanThread::walk(const std::function<void(HostScanStep&&)>& step)
{
    for (HostScanPiece& piece : pieces_) {
        for (HostScanStep& taken : piece.steps)
            step(std::move(taken));
        if (piece.directory)
            scanHostFolder(folder_, std::move(piece.directory), std::move(piece.below), std::move(piece.entries),
                           step);
    }
    pieces_.clear();
}

void HostScanThread::takeAll(const std::function<void(HostScanStep&)>& take)
{
    // joinable() stays true after run() has ended, so batches still queued are taken below.
    if (!thread_.joinable()) {
        walk([&take](HostScanStep&& step) { take(step); });
        return;
    }
    std::vector<HostScanStep> steps;
    while (next(steps)) {
        for (HostScanStep& step : steps)
            take(step);
    }
}

void HostScanThread::run(std::stop_token stop)
{
    std::exception_ptr failure;
    try {
        std::vector<HostScanStep> batch;
        batch.reserve(kBatchSteps);
        walk([&](HostScanStep&& step) {
            batch.push_back(std::move(step));
            if (batch.size() == kBatchSteps && !hand(stop, batch))
                throw Stopped{};
        });
        // The remainder: 1300 steps make two batches of 512 and one of 276.
        if (!batch.empty())
            (void)hand(stop, batch);
    } catch (const Stopped&) {
    } catch (...) {
        failure = std::current_exception();
    }
    {
        // Set under the lock, or next() could test its condition, miss the notification and sleep
        // on.
        std::lock_guard lock(mutex_);
        finished_ = true;
        failure_ = failure;
    }
    changed_.notify_all();
}

bool HostScanThread::hand(std::stop_token& stop, std::vector<HostScanStep>& batch)
{
    {
        std::unique_lock lock(mutex_);
        if (!changed_.wait(lock, stop, [this] { return batches_.size() < waitingBatches_; }))
            return false;
        batches_.push_back(std::move(batch));
    }
    changed_.notify_all();
    // A moved-from vector has unspecified contents, so it is emptied before reuse.
    batch.clear();
    batch.reserve(kBatchSteps);
    return true;
}

bool HostScanThread::next(std::vector<HostScanStep>& steps)
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !batches_.empty() || finished_; });
        // Queued batches go first: a failure is thrown only after the steps found before it were
        // taken.
        if (batches_.empty()) {
            if (failure_)
                std::rethrow_exception(failure_);
            return false;
        }
        steps = std::move(batches_.front());
        batches_.pop_front();
    }
    changed_.notify_all();
    return true;
}

} // namespace emulator
