/*
 * Makes one private folder on first use and builds the paths of temporary copies inside it. Opened
 * copies lie directly in the folder, while each transfer copy has its own sub-folder, which
 * giveBack removes again.
 */
#include "operations/TempFolder.h"

#include "operations/TempFileNames.h"

namespace operations {

shell::PrivateFolder* TempFolder::folder()
{
    if (!folder_) {
        folder_.emplace();
        if (!folder_->isMade())
            folder_.reset(); // the next copy tries again
    }
    return folder_ ? &*folder_ : nullptr;
}

std::u16string TempFolder::openedCopyPath(std::u16string_view phonePath)
{
    shell::PrivateFolder* made = folder();
    return made ? made->pcPath() + openedCopyName(phonePath) : std::u16string();
}

std::u16string TempFolder::transferCopyPath(std::u16string_view phonePath, com::LONG optionMask)
{
    shell::PrivateFolder* made = folder();
    const std::u16string subFolder = made ? made->makeSubFolder() : std::u16string();
    return subFolder.empty() ? subFolder : subFolder + droppedCopyName(phonePath, optionMask);
}

void TempFolder::giveBack(const std::u16string& transferCopyPath)
{
    // The copy's path is cut after its last "\", which gives back the sub-folder with its
    // separator, the form that transferCopyPath put before the name.
    const std::size_t separator = transferCopyPath.rfind(u'\\');
    if (folder_ && separator != std::u16string::npos)
        folder_->removeSubFolder(transferCopyPath.substr(0, separator + 1));
}

void TempFolder::remove()
{
    folder_.reset();
}

} // namespace operations
