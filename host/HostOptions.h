#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace host {

// The command line of kivexp (see Usage in HostOptions.cpp and host/README.md).
struct HostOptions {
    // What to run: a script file, the text of -c, or (neither) the terminal or the demo listing.
    std::optional<std::filesystem::path> scriptFile;
    std::optional<std::string> commandText;
    std::optional<std::filesystem::path> registryFile;
    std::optional<std::filesystem::path> moduleFile;
    // The phone.
    std::optional<std::filesystem::path> phoneFolder;
    bool notExtended = false;
    bool noAlternate = false;
    std::uint32_t throttle = 0; // bytes per second; 0: no throttle
    std::vector<std::string> faults;
    std::optional<std::uint32_t> phoneClock; // seconds since 1970
    // The most calls the phone's log keeps between two `calls` dumps; 0 keeps every call.
    std::uint32_t callLogLimit = 1'000'000;
    // PC drive letters mapped to host folders.
    std::vector<std::pair<char16_t, std::string>> drives;
    // The host's start-up: StartupEx, PhoneReady, PhoneLocked and Explore of the root, unless noStart.
    bool noStart = false;
    // OptionMask bits the host sets before anything else (--keep-dates, --cancel, --answer-for-rest).
    std::int32_t optionBits = 0;
    std::u16string root;
    bool help = false;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws UsageError for a command line kivexp does not take.
HostOptions parseHostOptions(int argc, const char* const* argv);
const char* usageText();

} // namespace host
