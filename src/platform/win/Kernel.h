#pragma once

#include <chrono>
#include <mutex>

namespace win {

// One lock guards every message queue, window entry and kernel object. A wait must see its handles and
// its thread's queue change as one, and this layer serves a handful of threads, so a single lock is both
// the simplest correct choice and cheap enough.
std::mutex& kernelMutex();

// Functions that take a KernelLock& expect the caller to hold it; some release and retake it around a
// call into a window procedure, and say so.
using KernelLock = std::unique_lock<std::mutex>;

using Clock = std::chrono::steady_clock;

} // namespace win
