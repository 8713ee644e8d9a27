#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace phone {
class ControlServices;
}

namespace operations {

// The temporary copies a control made, in the order they were made, each path once. They stay while the
// control lives (an application may still have them open) and go when it is destroyed.
class TempFileList {
public:
    TempFileList() = default;
    // The files still listed go too, without a word: DeleteTempFiles is where the person hears of them.
    ~TempFileList();
    TempFileList(const TempFileList&) = delete;
    TempFileList& operator=(const TempFileList&) = delete;

    // Paths are compared exactly, case included; an empty path is not kept.
    void add(const std::u16string& path);
    bool contains(const std::u16string& path) const { return known_.contains(path); }
    const std::vector<std::u16string>& paths() const noexcept { return paths_; }
    // Deletes one listed file and forgets it, for a copy no one will use after all; false when it cannot
    // be deleted (it stays listed, to go with the rest). Recent copies are found first.
    bool discard(const std::u16string& path);

    // Deletes every file, telling the person of each that cannot be deleted, and empties the list.
    void DeleteTempFiles(phone::ControlServices& control);

private:
    std::vector<std::u16string> paths_;
    std::unordered_set<std::u16string> known_; // the same paths, for the look-up of each new one
};

} // namespace operations
