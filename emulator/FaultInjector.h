#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emulator {

enum class FaultRepeat { Once, Always };

// Makes an operation fail with a chosen HRESULT without doing anything.
struct FaultRule {
    // "ReadFile", "Next", "Stat", "SendRequest", ...
    std::string method = {};
    // Only calls on this path; separators at either end do not count.
    std::optional<std::u16string> path = std::nullopt;
    // Only calls on this object: "fs14", "fs20", "util18", "util19", "device", "diag", "enum", "stream".
    std::optional<std::string> object = std::nullopt;
    unsigned after = 0;                 // matching calls that still succeed first
    FaultRepeat repeat = FaultRepeat::Once;
    std::int32_t hresult = static_cast<std::int32_t>(0x80004005u);
};

// The rules in force. Thread-safe.
class FaultInjector {
public:
    void add(FaultRule rule);
    void clear();

    // The HRESULT the call must fail with, if a rule says so. Counts the call for every rule it matches.
    std::optional<std::int32_t> check(std::string_view object, std::string_view method,
                                      std::optional<std::u16string_view> path);

private:
    struct Armed {
        FaultRule rule;
        unsigned seen = 0;
        bool spent = false;
    };

    std::mutex mutex_;
    std::vector<Armed> rules_;
};

} // namespace emulator
