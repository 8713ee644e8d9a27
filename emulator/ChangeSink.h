#pragma once

#include "FileContent.h"
#include "FsError.h"
#include "PhoneEntry.h"

#include <memory>
#include <vector>

namespace emulator {

// Receives every change of a phone file tree before the tree applies it (a host-folder mount writes
// it through). A failure refuses the change, so the tree and the store never disagree on the data.
class ChangeSink {
public:
    virtual ~ChangeSink() = default;

    virtual FsError createDirectory(const NameList& path) = 0;
    // Where a file's new bytes gather; they reach the store when the tree places them.
    virtual FsError newFile(std::unique_ptr<ContentWriter>& writer) = 0;
    virtual FsError createLink(const NameList& path, const NameList& target) = 0;
    // A file, item file, link or empty directory.
    virtual FsError removeEntry(const NameList& path, EntryKind kind) = 0;
    virtual FsError removeTree(const NameList& path) = 0;
    // After every applied change, with the whole tree: what the store keeps beside the data.
    virtual FsError metadataChanged(const PhoneEntry& root) = 0;
};

} // namespace emulator
