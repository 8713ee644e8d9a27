#pragma once

#include "bench/support/TreeLayout.h"

#include <filesystem>
#include <vector>

namespace emulator {
class PhoneFileSystemModel;
}

namespace bench {

// Writes the entries below `folder` (which must exist): directories, files of their size (a byte
// pattern), symbolic links, each with its modification time.
void writeTree(const std::filesystem::path& folder, const std::vector<TreeEntry>& entries);

// Puts the entries into a phone file system held in memory, below its root.
void addTree(emulator::PhoneFileSystemModel& phone, const std::vector<TreeEntry>& entries);

// A chain of `levels` directories "d/d/d/..." below `folder`, each made relative to its parent, so that
// no path longer than the system takes is needed.
void writeDeepTree(const std::filesystem::path& folder, std::size_t levels);

// A file of `bytes` seeded pseudo-random bytes.
void writeRandomFile(const std::filesystem::path& file, std::uint64_t bytes, std::uint64_t seed);

} // namespace bench
