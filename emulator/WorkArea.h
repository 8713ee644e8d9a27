#pragma once

#include "HostTree.h"
#include "TemporaryFile.h"

#include <memory>
#include <mutex>
#include <random>

namespace emulator {

// A mount's private folder at its root (HostTree::kWorkAreaName), where the emulator's own files are
// made before they take their place. The folder is made 0700 when first needed and opened without
// following a link; each file in it is created exclusively under a fresh random name. So nothing planted
// in the mount can redirect a write, and no phone file is ever in the way. Thread-safe.
class WorkArea {
public:
    explicit WorkArea(std::shared_ptr<const HostTree> tree);
    // Removes the folder again when this area made it and nothing was left in it.
    ~WorkArea();
    WorkArea(const WorkArea&) = delete;
    WorkArea& operator=(const WorkArea&) = delete;

    // A new empty file, open for writing.
    FsError create(TemporaryFile& file);

private:
    FsError openFolder();

    std::shared_ptr<const HostTree> tree_;
    std::mutex mutex_;
    std::shared_ptr<const HostFd> folder_;
    bool made_ = false;
    std::mt19937_64 random_;
};

} // namespace emulator
