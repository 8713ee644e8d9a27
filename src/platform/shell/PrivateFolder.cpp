#include "platform/shell/PrivateFolder.h"

#include "System/Io/HostPath.h"
#include "platform/shell/PcPath.h"
#include "platform/shell/TempPath.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {
namespace {

constexpr mode_t kOwnerOnly = 0700;

// mkdir narrows the mode by the process's mask; the folder must still be usable by its owner. The folder
// was made just now, so the path names it; a link is not followed all the same.
bool madeOwnerOnly(const std::string& hostPath)
{
    return ::fchmodat(AT_FDCWD, hostPath.c_str(), kOwnerOnly, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string temporaryHostFolder()
{
    const com::DWORD needed = GetTempPathW(0, nullptr);
    std::u16string buffer(needed, u'\0');
    const com::DWORD length = GetTempPathW(needed, buffer.data());
    if (length == 0 || length >= needed)
        return {};
    buffer.resize(length);
    return System::Io::hostPath(buffer).value_or(std::string());
}

} // namespace

PrivateFolder::PrivateFolder()
{
    std::string folder = temporaryHostFolder();
    if (folder.empty())
        return;
    if (folder.back() != '/')
        folder += '/';
    // mkdtemp picks a name no one has and makes the folder with mkdir, which never follows a link.
    std::string name = folder + "kiv-XXXXXX";
    if (!::mkdtemp(name.data()))
        return;
    if (!madeOwnerOnly(name)) {
        ::rmdir(name.c_str());
        return;
    }
    host_ = name;
    pcPath_ = pcPathFromHost(host_) + u"\\";
}

PrivateFolder::~PrivateFolder()
{
    for (auto folder = subFolders_.rbegin(); folder != subFolders_.rend(); ++folder)
        ::rmdir(folder->c_str());
    if (isMade())
        ::rmdir(host_.c_str());
}

std::u16string PrivateFolder::makeSubFolder()
{
    if (!isMade())
        return {};
    // No one else may make anything here, so plain numbers serve as names; one found taken is skipped.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string name = std::to_string(nextSubFolder_++);
        const std::string path = host_ + "/" + name;
        if (::mkdir(path.c_str(), kOwnerOnly) != 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        if (!madeOwnerOnly(path)) {
            ::rmdir(path.c_str());
            return {};
        }
        subFolders_.push_back(path);
        return pcPath_ + pcPathFromHost(name) + u"\\";
    }
    return {};
}

void PrivateFolder::removeSubFolder(const std::u16string& pcPath)
{
    const std::optional<std::string> host = System::Io::hostPath(pcPath);
    if (!host)
        return;
    std::string path = *host;
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    const auto made = std::find(subFolders_.begin(), subFolders_.end(), path);
    if (made != subFolders_.end() && ::rmdir(path.c_str()) == 0)
        subFolders_.erase(made);
}

} // namespace shell
