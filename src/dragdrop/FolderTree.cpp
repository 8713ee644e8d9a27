#include "dragdrop/FolderTree.h"

#include "platform/shell/PcFile.h"

#include <algorithm>

namespace dragdrop {
namespace {

std::u16string child(const std::u16string& folder, std::u16string_view name)
{
    std::u16string path = folder;
    if (!path.ends_with(u'\\') && !path.ends_with(u'/'))
        path += u'\\';
    path += name;
    return path;
}

bool isFolder(const std::u16string& path)
{
    const com::DWORD attributes = shell::GetFileAttributesW(path.c_str());
    return attributes != shell::INVALID_FILE_ATTRIBUTES && (attributes & shell::FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

FolderTree::FolderTree(const std::u16string& folder)
{
    std::vector<std::u16string> pending{folder};
    while (!pending.empty()) {
        const std::u16string path = std::move(pending.back());
        pending.pop_back();
        const std::optional<shell::FileIdentity> identity = shell::fileIdentity(path);
        if (!identity || !identities_.emplace(identity->volume, identity->file).second)
            continue;
        folders_.push_back(path);
        for (shell::FindFile find(child(path, u"*.*")); find.found();) {
            const std::u16string entry(find.data().cFileName);
            if (entry != u"." && entry != u".." && (find.data().dwFileAttributes & shell::FILE_ATTRIBUTE_DIRECTORY))
                pending.push_back(child(path, entry));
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
        const std::u16string candidate = child(folder, name);
        if (!isFolder(candidate))
            return false;
        const std::optional<shell::FileIdentity> identity = shell::fileIdentity(candidate);
        return identity && !holds(*identity);
    });
}

} // namespace dragdrop
