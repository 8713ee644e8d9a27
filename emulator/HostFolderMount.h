#pragma once

#include "ChangeSink.h"
#include "HostScan.h"
#include "HostScanThread.h"
#include "HostTree.h"
#include "PhoneFileSystemModel.h"
#include "Sidecar.h"
#include "WorkArea.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace emulator {

// A phone file system kept in a folder of the host: directories and files are the folder's own,
// symbolic links are host symbolic links (relative, so they work on the host too), and what the folder
// cannot hold lives in the sidecar file at its root. The mount keeps the names and metadata in the tree
// and reads a file's bytes from its host file only when a call needs them; every change is written
// through before the tree applies it. Nothing reaches outside the folder: host links that point out of
// it, names the phone cannot have, special files and files too large for the phone are left out and
// reported, and the emulator's own files (the sidecar, and the work area where new bytes gather) are
// made exclusively under names no phone file can take.
class HostFolderMount : public ChangeSink {
public:
    // Loads `folder` into `model`, which must be empty, and attaches to it; the folder is walked on
    // threads `startThread` starts, or on this one where it starts none. Throws std::runtime_error when
    // the folder is not a directory or the model is not empty.
    HostFolderMount(const std::filesystem::path& folder, PhoneFileSystemModel& model,
                    const ScanThreadStarter& startThread = startScanThread);
    ~HostFolderMount() override;
    HostFolderMount(const HostFolderMount&) = delete;
    HostFolderMount& operator=(const HostFolderMount&) = delete;

    const std::filesystem::path& folder() const { return tree_->folder(); }
    // What the load left out, one text per entry or unreadable sidecar line.
    const std::vector<std::string>& refused() const { return refused_; }

    FsError createDirectory(const NameList& path) override;
    FsError newFile(std::unique_ptr<ContentWriter>& writer) override;
    FsError createLink(const NameList& path, const NameList& target) override;
    FsError removeEntry(const NameList& path, EntryKind kind) override;
    FsError removeTree(const NameList& path) override;
    FsError metadataChanged(const PhoneEntry& root) override;

private:
    void readSidecar();
    struct LoadLevel;
    struct LoadState;
    // Loads every entry below the folder's root, open as `root`, parents first.
    void loadTree(HostFd root, const ScanThreadStarter& startThread);
    void take(LoadState& state, HostScanStep& step);
    // Adds the entry `step` of the host directory whose paths are `hostPath` and `phonePath` (which get
    // the entry's name; in the model, `phoneDirectory`) to the model, or tells why not. A directory's
    // place in the model goes to `phoneChild`, to take its own entries. False when the entry was left
    // out of the model.
    bool loadEntry(LoadedDirectory phoneDirectory, HostScanStep& step, std::string& hostPath,
                   std::u16string& phonePath, LoadedDirectory& phoneChild);

    std::shared_ptr<const HostTree> tree_;
    WorkArea work_;
    PhoneFileSystemModel& model_;
    std::map<std::u16string, SidecarRecord> records_; // used while loading only
    std::vector<std::string> refused_;
};

} // namespace emulator
