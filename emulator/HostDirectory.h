#pragma once

#include "FsError.h"
#include "HostFd.h"

#include <string>
#include <vector>

namespace emulator {

// The names in an open host directory, without "." and "..", sorted.
FsError listHostDirectory(const HostFd& directory, std::vector<std::string>& names);

// Removes `name` of `parent` and, when it is a directory, everything below it. Host links are removed
// themselves; nothing is ever reached through one.
FsError removeHostTree(const HostFd& parent, const std::string& name);

} // namespace emulator
