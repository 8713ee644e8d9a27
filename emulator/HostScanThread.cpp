#include "HostScanThread.h"

#include <algorithm>

namespace emulator {

namespace {

// Thrown on the walk's thread when the walk is to stop, to leave the walk from wherever it is.
struct Stopped {};

} // namespace

HostScanThread::HostScanThread(std::filesystem::path folder, HostFd root, std::vector<HostDirectoryEntry> rootEntries,
                               std::size_t waitingBatches)
    : waitingBatches_(std::max<std::size_t>(waitingBatches, 1)),
      thread_([this, folder = std::move(folder), root = std::move(root),
               rootEntries = std::move(rootEntries)](std::stop_token stop) mutable {
          run(stop, folder, std::move(root), std::move(rootEntries));
      })
{
}

HostScanThread::~HostScanThread()
{
    thread_.request_stop();
    changed_.notify_all();
}

void HostScanThread::run(std::stop_token stop, const std::filesystem::path& folder, HostFd root,
                         std::vector<HostDirectoryEntry> rootEntries)
{
    std::exception_ptr failure;
    try {
        std::vector<HostScanStep> batch;
        batch.reserve(kBatchSteps);
        scanHostFolder(folder, std::move(root), std::move(rootEntries), [&](HostScanStep&& step) {
            batch.push_back(std::move(step));
            if (batch.size() == kBatchSteps && !hand(stop, batch))
                throw Stopped{};
        });
        if (!batch.empty())
            (void)hand(stop, batch);
    } catch (const Stopped&) {
    } catch (...) {
        failure = std::current_exception();
    }
    {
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
    batch.clear();
    batch.reserve(kBatchSteps);
    return true;
}

bool HostScanThread::next(std::vector<HostScanStep>& steps)
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !batches_.empty() || finished_; });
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
