#pragma once

#include <string>
#include <vector>

namespace shell {

// A folder of the host's temporary folder that is this object's own: made fresh under a name no one
// else has (never an existing folder, nor a link planted in its place) and open to its owner alone
// (0700), and so are the sub-folders it makes. When the object goes, the sub-folders and the folder go
// too, each as far as it is empty: files this object did not make are never deleted.
class PrivateFolder {
public:
    // Made in the folder GetTempPathW names; isMade() is false when no folder could be made there.
    PrivateFolder();
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool isMade() const noexcept { return !host_.empty(); }
    // The folder written the PC way, with a trailing "\"; empty when it was not made.
    const std::u16string& pcPath() const noexcept { return pcPath_; }

    // A new sub-folder, as private as the folder, written the PC way with a trailing "\"; empty when none
    // could be made.
    std::u16string makeSubFolder();
    // Removes a sub-folder that makeSubFolder made, if it is empty.
    void removeSubFolder(const std::u16string& pcPath);

private:
    std::string host_; // without a trailing "/"
    std::u16string pcPath_;
    std::vector<std::string> subFolders_; // host paths, in the order they were made
    unsigned nextSubFolder_ = 1;
};

} // namespace shell
