#pragma once

#include "emulator/PhoneEmulator.h"

namespace host {

struct HostOptions;

// Makes the emulated phone the options ask for: the demo phone, or the file system of a host folder;
// then its options, its clock and its faults. Throws std::runtime_error for a folder it cannot mount or
// a fault it cannot read.
void setUpPhone(emulator::PhoneEmulator& phone, const HostOptions& options);

} // namespace host
