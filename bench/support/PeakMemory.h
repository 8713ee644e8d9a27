#pragma once

#include <cstdint>
#include <optional>

namespace bench {

// The process's peak resident memory over a stretch of work, as the kernel counts it: the peak (VmHWM)
// is reset through /proc/self/clear_refs when the stretch begins, so the figure is the peak during the
// work minus the resident memory before it. Where the kernel allows no reset there is no figure: the
// peak would be that of the whole run.
class PeakMemory {
public:
    PeakMemory();
    // Bytes above the resident memory at the start, if the peak could be reset.
    std::optional<std::int64_t> growth() const;

private:
    std::optional<std::int64_t> before_;
};

} // namespace bench
