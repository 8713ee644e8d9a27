#pragma once

#include "HostDirectory.h"
#include "HostFd.h"

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace emulator {

// One step of a walk over a host folder: each directory's entries sorted by name, and a directory's own
// steps between Enter and Leave right after its entry.
struct HostScanStep {
    enum class Kind { Entry, Enter, Leave, Refusal };
    Kind kind = Kind::Entry;
    std::string name;          // Entry: the host name; Refusal: the whole message
    bool isPhoneName = false;  // Entry: the host name is one phone name (HostTree::phoneName())
    bool looked = false;       // the entry's status was read (not for a name that is no phone name)
    mode_t mode = 0;           // of the entry itself: a host link is not followed
    std::uint64_t size = 0;
    std::int64_t modified = 0; // seconds since 1970
    bool linkUsable = false;   // links: the target stays inside the folder and is made of phone names
    std::u16string linkTarget; // links: the target as a phone path from the root
    bool listed = false;       // directories: opened and listed; Enter follows
};

// Walks the entries `entries` of the directory open as `directory`, whose path below the folder (whose
// canonical path is `folder`) is `below` ("" for the folder's root), depth first, and hands each step to
// `step` in order. The emulator's own names at the root are left out. A tree of any depth is walked with
// a bounded number of descriptors and a stack of the walk's own; a directory moved away while its
// subdirectories are walked is not followed (a Refusal says so).
void scanHostFolder(const std::filesystem::path& folder, HostFd directory, std::string below,
                    std::vector<HostDirectoryEntry> entries, const std::function<void(HostScanStep&&)>& step);

// The Entry step of `entry` of `directory` (whose path below the folder is `below`), as the walk takes
// it; a directory to walk next is returned open in `opened` and listed in `listing`. `phoneName` is only
// room for the name's conversion.
HostScanStep lookAtHostEntry(const std::filesystem::path& folder, const HostFd& directory,
                             const HostDirectoryEntry& entry, std::string_view below, HostFd& opened,
                             std::vector<HostDirectoryEntry>& listing, std::u16string& phoneName);

// Whether the listing's `entry` is or may be a directory (a listing need not tell the kind).
bool mayBeHostDirectory(const HostDirectoryEntry& entry);

// `entries` (a directory's, sorted) cut into at most `parts` runs in their order, each with about as many
// directories as the others: what separate walks of the runs would find is about the same.
std::vector<std::vector<HostDirectoryEntry>> splitForScans(std::vector<HostDirectoryEntry> entries, std::size_t parts);

} // namespace emulator
