#pragma once

#include "platform/win/Event.h"
#include "platform/win/KernelObject.h"

namespace win {

// A waitable timer. It becomes signalled at its due time and, when periodic, again every period; a
// synchronisation (automatic) timer releases one wait per signal, a manual one stays signalled until set
// again. A tick that falls while the timer is still signalled is not counted twice.
class WaitableTimer final : public KernelObject {
public:
    explicit WaitableTimer(EventReset reset) : reset_(reset) {}

    // Arms the timer, not signalled, for `due` and then every `period` (zero: once).
    void set(Clock::time_point due, Clock::duration period);
    // Stops further ticks; the signalled state stays as it is.
    void cancel() { armed_ = false; }

    bool isSignalled(Clock::time_point now) override;
    void acquire() override;
    std::optional<Clock::time_point> nextChange() const override;

private:
    EventReset reset_;
    bool signalled_ = false;
    bool armed_ = false;
    Clock::time_point due_;
    Clock::duration period_{};
};

} // namespace win
