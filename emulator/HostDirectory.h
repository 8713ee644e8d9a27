#pragma once

#include "FsError.h"
#include "HostFd.h"

#include <string>
#include <vector>

namespace emulator {

// One entry of a host directory's listing.
struct HostDirectoryEntry {
    std::string name;
    unsigned char type = 0; // DT_DIR, DT_REG, ... as the listing says; DT_UNKNOWN when it does not
};

// The entries of an open host directory, without "." and "..", sorted by name.
FsError listHostDirectory(const HostFd& directory, std::vector<HostDirectoryEntry>& entries);

// Removes `name` of `parent` and, when it is a directory, everything below it. Host links are removed
// themselves; nothing is ever reached through one.
FsError removeHostTree(const HostFd& parent, const std::string& name);

} // namespace emulator
