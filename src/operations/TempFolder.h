#pragma once

#include "platform/com/Types.h"
#include "platform/shell/PrivateFolder.h"

#include <optional>
#include <string>
#include <string_view>

namespace operations {

// Where one control's temporary copies go: a private folder of its own in the PC's temporary directory,
// made when the first copy needs it, so that no one else can see the copies, plant a link where one is
// written, or have a file of theirs overwritten by one. A copy made to open a phone file lies in it
// directly, under the name openedCopyName gives, so that opening the file again replaces it; a copy for a
// transfer gets a sub-folder of its own, under the phone file's name, so that two never share a file.
// The sub-folders are numbered, which no opened copy's name ("~KIV" and more) can be.
class TempFolder {
public:
    // Empty when no folder can be made.
    std::u16string openedCopyPath(std::u16string_view phonePath);
    // Makes the copy's sub-folder; empty when the folder or the sub-folder cannot be made.
    std::u16string transferCopyPath(std::u16string_view phonePath, com::LONG optionMask);
    // Removes the sub-folder of a transfer copy that was not made after all.
    void giveBack(const std::u16string& transferCopyPath);
    // Removes the folders it made, each as far as it is empty (whatever is left in them stays); a later copy
    // makes a fresh folder.
    void remove();

private:
    shell::PrivateFolder* folder();

    std::optional<shell::PrivateFolder> folder_;
};

} // namespace operations
