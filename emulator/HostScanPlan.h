#pragma once

#include "HostScan.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace emulator {

// A part of a walk over a host folder: steps already taken, then the walk of a run of one directory's
// entries (none when `directory` is closed).
struct HostScanPiece {
    std::vector<HostScanStep> steps;
    HostFd directory;
    std::string below; // the directory's path below the folder, "" for the root
    std::vector<HostDirectoryEntry> entries;
};

// The walk of the folder whose root is open as `root` and listed as `rootEntries`, cut into at most
// `walks` walks that each take a share of the directories; the walks' pieces one after the other give
// the steps of one walk of the whole folder, in its order. A root with few directories is looked into
// here, a few levels deep, so that the walks share the directories below instead.
std::vector<std::vector<HostScanPiece>> planHostScans(const std::filesystem::path& folder, HostFd root,
                                                      std::vector<HostDirectoryEntry> rootEntries, std::size_t walks);

} // namespace emulator
