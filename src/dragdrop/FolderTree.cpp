/*
 * Records a folder tree with an explicit stack instead of recursion, then compares the disk with
 * that record. Folders are matched by volume and file number, not by path, so one reached by two
 * paths counts once.
 */
#include "dragdrop/FolderTree.h"

#include "dragdrop/PcFolderPaths.h"

#include <algorithm>

namespace dragdrop {
FolderTree::FolderTree(const std::u16string& folder)
{
    std::vector<std::u16string> pending{folder};
    while (!pending.empty()) {
        const std::u16string path = std::move(pending.back());
        pending.pop_back();
        const std::optional<shell::FileIdentity> identity = shell::fileIdentity(path);
        // A failed emplace means the folder was already reached by another path; skipping it ends
        // the walk when links form a cycle.
        if (!identity || !identities_.emplace(identity->volume, identity->file).second)
            continue;
        folders_.push_back(path);
        for (shell::FindFile find(joinPcPath(path, u"*.*")); find.found();) {
            const std::u16string entry(find.data().cFileName);
            if (entry != u"." && entry != u".." && (find.data().dwFileAttributes & shell::FILE_ATTRIBUTE_DIRECTORY))
                pending.push_back(joinPcPath(path, entry));
            if (!find.next())
                break;
        }
    }
}

bool FolderTree::holds(const shell::FileIdentity& identity) const
{
    return identities_.contains({identity.volume, identity.file});
}

bool FolderTree::gainedFolder(const std::u16string& name) const
{
    return std::any_of(folders_.begin(), folders_.end(), [&](const std::u16string& folder) {
        const std::u16string candidate = joinPcPath(folder, name);
        if (!isPcFolder(candidate))
            return false;
        // The identity is read from the disk now but looked up in the earlier record, so a folder
        // `name` that was there from the start does not count.
        const std::optional<shell::FileIdentity> identity = shell::fileIdentity(candidate);
        return identity && !holds(*identity);
    });
}

} // namespace dragdrop
