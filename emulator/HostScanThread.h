#pragma once

#include "HostScanPlan.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace emulator {

// Starts a thread running `body`; throws std::system_error when no thread can be started.
using ScanThreadStarter = std::function<std::jthread(std::function<void(std::stop_token)> body)>;
std::jthread startScanThread(std::function<void(std::stop_token)> body);

// The pieces of a walk (see planHostScans()) walked on a thread of its own, running ahead of whoever
// takes its steps: the host's listings and looks at entries overlap with the work done on each step.
// When no thread can be started, they are walked on the taking thread instead, with the same steps.
class HostScanThread {
public:
    // At most `waitingBatches` batches of steps wait to be taken before the walk waits in turn.
    HostScanThread(std::filesystem::path folder, std::vector<HostScanPiece> pieces, std::size_t waitingBatches,
                   const ScanThreadStarter& start);
    // Stops the walk where it is and waits for its thread.
    ~HostScanThread();
    HostScanThread(const HostScanThread&) = delete;
    HostScanThread& operator=(const HostScanThread&) = delete;

    // Hands every step of the walk to `take`, in the walk's order. Throws what ended the walk early
    // (memory running out, say).
    void takeAll(const std::function<void(HostScanStep&)>& take);

private:
    static constexpr std::size_t kBatchSteps = 512;

    void walk(const std::function<void(HostScanStep&&)>& step);
    void run(std::stop_token stop);
    // Hands the batch over; false when the walk is to stop.
    bool hand(std::stop_token& stop, std::vector<HostScanStep>& batch);
    // The next batch of steps, never empty; false once the walk has ended and every step was taken.
    bool next(std::vector<HostScanStep>& steps);

    const std::filesystem::path folder_;
    std::vector<HostScanPiece> pieces_; // the walk's alone once it runs
    const std::size_t waitingBatches_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<std::vector<HostScanStep>> batches_;
    bool finished_ = false;
    std::exception_ptr failure_;
    std::jthread thread_; // last: it goes first, while what it uses is still there
};

} // namespace emulator
