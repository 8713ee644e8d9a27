#pragma once

#include "platform/win/KernelObject.h"

namespace win {

enum class EventReset { Manual, Automatic };

// An event: manual-reset events stay signalled until reset; automatic ones release one wait and reset.
class Event final : public KernelObject {
public:
    Event(EventReset reset, bool signalled) : reset_(reset), signalled_(signalled) {}

    void set();
    void clear() { signalled_ = false; }

    bool isSignalled(Clock::time_point) override { return signalled_; }
    void acquire() override;

private:
    EventReset reset_;
    bool signalled_;
};

} // namespace win
