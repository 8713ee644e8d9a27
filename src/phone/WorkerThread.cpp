/*
 * Runs a procedure on a thread that a starter makes, held at a latch until release() and joined by
 * the destructor.
 */
#include "phone/WorkerThread.h"

#include <exception>

namespace phone {

std::thread WorkerThread::start(Procedure procedure) noexcept
{
    try {
        return std::thread(std::move(procedure));
    } catch (const std::exception&) { // std::system_error when the system has no thread to give
        return {};
    }
}

WorkerThread::WorkerThread(Procedure procedure, const Starter& starter)
    : thread_(starter([this, procedure = std::move(procedure)] {
          gate_.wait();
          procedure();
      }))
{
}

WorkerThread::~WorkerThread()
{
    release();
    if (thread_.joinable())
        thread_.join();
}

void WorkerThread::release() noexcept
{
    // A latch must not be counted down below zero, and the destructor calls this again after an
    // explicit release.
    if (!released_) {
        released_ = true;
        gate_.count_down();
    }
}

} // namespace phone
