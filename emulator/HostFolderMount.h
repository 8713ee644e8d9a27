#pragma once

#include "ChangeSink.h"
#include "PhoneFileSystemModel.h"
#include "Sidecar.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace emulator {

// A phone file system kept in a folder of the host: directories and files are the folder's own,
// symbolic links are host symbolic links (relative, so they work on the host too), and what the folder
// cannot hold lives in the sidecar file at its root. The tree in memory is loaded from the folder and
// every later change is written through before the tree applies it. Nothing reaches outside the
// folder: host links that point out of it, names the phone cannot have and special files are left out
// and reported.
class HostFolderMount : public ChangeSink {
public:
    // Loads `folder` into `model`, which must be empty, and attaches to it. Throws std::runtime_error
    // when the folder is not a directory or the model is not empty.
    HostFolderMount(std::filesystem::path folder, PhoneFileSystemModel& model);
    ~HostFolderMount() override;
    HostFolderMount(const HostFolderMount&) = delete;
    HostFolderMount& operator=(const HostFolderMount&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // What the load left out, one text per entry or unreadable sidecar line.
    const std::vector<std::string>& refused() const { return refused_; }

    FsError createDirectory(const NameList& path) override;
    FsError writeFile(const NameList& path, const std::vector<std::uint8_t>& data) override;
    FsError createLink(const NameList& path, const NameList& target) override;
    FsError removeEntry(const NameList& path, EntryKind kind) override;
    FsError removeTree(const NameList& path) override;
    FsError metadataChanged(const PhoneEntry& root) override;

private:
    void loadDirectory(const std::filesystem::path& hostDirectory, NameList& path);
    bool linkTarget(const std::filesystem::path& link, const NameList& path, std::u16string& target) const;
    // The host path of a phone path whose directories are real directories of the folder.
    FsError hostPath(const NameList& path, std::filesystem::path& host) const;

    std::filesystem::path folder_;
    PhoneFileSystemModel& model_;
    std::map<std::u16string, SidecarRecord> records_; // used while loading only
    std::vector<std::string> refused_;
};

} // namespace emulator
