#pragma once

#include "platform/shell/FindFile.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace dragdrop {

// The folders of a PC folder's tree, itself included, as they are before a drop copies it: each once
// (a link back up the tree is not followed again). A phone whose storage lies inside the folder shows
// up as a folder that was not there before.
class FolderTree {
public:
    explicit FolderTree(const std::u16string& folder);

    // Whether one of the folders now holds a folder `name` that is not one of them: the phone directory
    // just made for the copy appeared inside the folder being copied.
    bool gainedFolder(const std::u16string& name) const;
    // Whether the folder was one of the tree's before the drop.
    bool holds(const shell::FileIdentity& identity) const;

private:
    std::vector<std::u16string> folders_;
    std::set<std::pair<std::uint64_t, std::uint64_t>> identities_; // volume and file number
};

} // namespace dragdrop
