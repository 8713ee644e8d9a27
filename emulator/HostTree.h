#pragma once

#include "FsError.h"
#include "HostFd.h"
#include "NameList.h"

#include <filesystem>
#include <string>

namespace emulator {

// A mount's folder as the phone may reach it. Every phone path is opened from the folder's own
// descriptor one directory at a time, never following a host link, so a link planted anywhere in the
// folder (or swapped in behind the phone's back) is never followed out of it. The names the emulator
// keeps for itself at the folder's root are not the phone's.
class HostTree {
public:
    static constexpr const char* kSidecarName = ".kivphone";
    static constexpr const char* kWorkAreaName = ".kivphone.work";

    // Throws std::runtime_error when the folder is not a directory that can be opened.
    explicit HostTree(const std::filesystem::path& folder);

    // The folder's canonical path, for messages and for host links that name it absolutely.
    const std::filesystem::path& folder() const { return folder_; }
    const HostFd& root() const { return root_; }

    // Whether a name at the folder's root belongs to the emulator.
    static bool isOwnName(const std::string& rootName);
    // A phone name that the host can hold exactly (UTF-16 that survives the trip through UTF-8).
    static bool hostName(const std::u16string& name, std::string& utf8);
    // A host name that is exactly one phone name.
    static bool phoneName(const std::string& utf8, std::u16string& name);

    // The directory that holds `path`'s last name, opened, and that name as the host spells it.
    FsError openParent(const NameList& path, HostFd& directory, std::string& leaf) const;

private:
    std::filesystem::path folder_;
    HostFd root_;
};

} // namespace emulator
