#pragma once

#include <string>
#include <vector>

namespace emulator {

// A phone path as its names, from the root down; empty for the root.
using NameList = std::vector<std::u16string>;

} // namespace emulator
