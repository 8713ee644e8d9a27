#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emulator {

enum class FaultRepeat { Once, Always };

// What a call that a rule catches does, after waiting the rule's delay.
enum class FaultAction {
    Fail,       // fails with the rule's HRESULT before it does anything
    Proceed,    // does its work and answers as usual: with a delay, a slow call
    // Calls that move a file through a stream (ReadFile, WriteFile, CopyTo, and the stream that
    // OpenFileStream hands out) move the rule's count of bytes first; a transfer that ends before that
    // count ends normally. Calls without such a transfer break or disconnect as they begin.
    Break,      // the transfer fails with the rule's HRESULT
    Disconnect, // the phone goes: this call and every call after it answer RPC_E_DISCONNECTED (0x80010108)
};

// What the phone keeps of a file whose write stopped part way (a read leaves the phone's file alone).
enum class KeepOnBreak {
    Old,     // the file as it was before the write, or no file when there was none
    Partial, // the bytes that arrived, as the whole file
};

// Makes calls of an operation fail, slow down, break part way or lose the phone.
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
    FaultAction action = FaultAction::Fail;
    std::chrono::milliseconds delay{0}; // before the call does anything; the phone going ends it early
    std::uint64_t bytes = 0;            // Break and Disconnect: bytes of the transfer that move first
    KeepOnBreak keep = KeepOnBreak::Old;
};

// The rules in force. Thread-safe.
class FaultInjector {
public:
    void add(FaultRule rule);
    void clear();

    // The rule the call falls under, if any. Counts the call for every rule it matches.
    std::optional<FaultRule> match(std::string_view object, std::string_view method,
                                   std::optional<std::u16string_view> path);

private:
    struct Armed {
        FaultRule rule;
        unsigned seen = 0;
        bool spent = false;
    };

    std::mutex mutex_;
    std::vector<Armed> rules_;
    // Whether any rule is in force: a phone without rules answers its calls without taking the lock.
    std::atomic<bool> armed_{false};
};

} // namespace emulator
