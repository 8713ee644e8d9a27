#pragma once

#include "platform/win/Kernel.h"

namespace win {

// The steady clock as the system last set it, at its tick: a fraction of the cost of Clock::now() to
// read, and behind the precise clock by less than resolution(), both counting at the same rate. For
// code that reads a clock very often only to learn that nothing is due yet.
class CoarseClock {
public:
    // Clock::duration::max() when the system has no such clock: whoever asks then always looks closer.
    static Clock::duration now();
    static Clock::duration resolution();
};

} // namespace win
