#pragma once

#include "HostScan.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace emulator {

// scanHostFolder() on a thread of its own, running ahead of whoever takes its steps: the host's
// listings and looks at entries overlap with the work done on each step. Steps come in batches, in the
// walk's order.
class HostScanThread {
public:
    // Walks `rootEntries` of the folder (see scanHostFolder()); at most `waitingBatches` batches wait to
    // be taken before the walk waits in turn.
    HostScanThread(std::filesystem::path folder, HostFd root, std::vector<HostDirectoryEntry> rootEntries,
                   std::size_t waitingBatches);
    // Stops the walk where it is and waits for its thread.
    ~HostScanThread();
    HostScanThread(const HostScanThread&) = delete;
    HostScanThread& operator=(const HostScanThread&) = delete;

    // The next batch of steps, never empty; false once the walk has ended and every step was taken.
    // Throws what ended the walk early (memory running out, say).
    bool next(std::vector<HostScanStep>& steps);

private:
    static constexpr std::size_t kBatchSteps = 512;

    void run(std::stop_token stop, const std::filesystem::path& folder, HostFd root,
             std::vector<HostDirectoryEntry> rootEntries);
    // Hands the batch over; false when the walk is to stop.
    bool hand(std::stop_token& stop, std::vector<HostScanStep>& batch);

    const std::size_t waitingBatches_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<std::vector<HostScanStep>> batches_;
    bool finished_ = false;
    std::exception_ptr failure_;
    std::jthread thread_; // last: it goes first, while what it uses is still there
};

} // namespace emulator
