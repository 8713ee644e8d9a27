#include "bench/support/PeakMemory.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace bench {
namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes.
std::int64_t statusBytes(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0)
            return std::stoll(line.substr(name.size() + 1)) * 1024;
    }
    throw std::runtime_error("/proc/self/status has no " + name);
}

} // namespace

PeakMemory::PeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5"; // resets the peak to the current resident size
    clear.flush();
    if (clear)
        before_ = statusBytes("VmRSS");
}

std::optional<std::int64_t> PeakMemory::growth() const
{
    if (!before_)
        return std::nullopt;
    return statusBytes("VmHWM") - *before_;
}

} // namespace bench
