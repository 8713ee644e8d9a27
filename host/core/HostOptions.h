#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace host {

// The command line of a host (see the usage in HostOptions.cpp and host/README.md).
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
    std::uint32_t chunk = 0;    // bytes per stream call of a transfer; 0: the phone's own (64 KiB)
    std::uint32_t holdAt = 0;   // a transfer waits at this byte count until its progress was asked twice
    bool partialWrites = false; // a write that breaks off leaves what arrived in place of the old file
    std::vector<std::string> faults;
    std::optional<std::uint32_t> phoneClock; // seconds since 1970
    // The most calls the phone's log keeps between two `calls` dumps; 0 keeps every call.
    std::uint32_t callLogLimit = 1'000'000;
    // The phone's objects live on a server thread of their own, reached through proxies.
    bool phoneThread = false;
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

// Which options a program takes: kivexp all of them, a window host none of those of a script.
enum class OptionSet { script, window };

// Throws UsageError for a command line the program does not take.
HostOptions parseHostOptions(int argc, const char* const* argv, OptionSet set = OptionSet::script);
// kivexp's usage, and the part of it about the phone and the host that every host shares.
std::string usageText();
const char* sharedUsageText();

} // namespace host
