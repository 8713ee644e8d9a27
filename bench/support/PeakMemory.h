#pragma once

#include <cstdint>

namespace bench {

// The process's peak resident memory over a stretch of work, as the kernel counts it: the peak (VmHWM)
// is reset through /proc/self/clear_refs when the stretch begins, so the figure is the peak during the
// work minus the resident memory before it. Throws std::runtime_error where the kernel allows no reset:
// the peak would then be that of the whole run.
class PeakMemory {
public:
    PeakMemory();
    // Bytes above the resident memory at the start.
    std::int64_t growth() const;

private:
    std::int64_t before_;
};

} // namespace bench
