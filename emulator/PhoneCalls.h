#pragma once

#include <span>
#include <string_view>

namespace emulator {

// The names of the phone's calls as the call log writes them and a fault rule names them ("ReadFile",
// "Next", "Stat", ...), in name order. A call the emulator logs is listed here, or no fault can be
// asked for it by name.
std::span<const std::string_view> phoneCallNames();
bool isPhoneCall(std::string_view name);

} // namespace emulator
