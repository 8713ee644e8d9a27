/*
 * Ties a host folder to the names a phone path may use in it. The constructor opens the folder
 * once, and openParent() starts each path from that descriptor. It converts the names with
 * hostName(), refuses the emulator's own, then opens one directory after another. phoneName() is
 * the conversion the other way.
 */
#include "HostTree.h"

#include "HostError.h"
#include "PhonePath.h"

#include "text/Utf8.h"

#include <fcntl.h>

#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace emulator {

namespace fs = std::filesystem;

HostTree::HostTree(const fs::path& folder)
{
    // With the error code a folder that is missing does not throw here; it ends in the message
    // below.
    std::error_code error;
    if (!fs::is_directory(fs::status(folder, error)))
        throw std::runtime_error("not a folder: " + folder.string());
    // Links in the folder's own path are resolved here, once; only names below the root are opened
    // without following links.
    folder_ = fs::canonical(folder);
    root_ = HostFd(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root_)
        throw std::runtime_error("cannot open the folder " + folder_.string());
}

bool HostTree::isOwnName(const std::string& rootName)
{
    return rootName == kSidecarName || rootName == kWorkAreaName;
}

namespace {

template <class Unit>
bool isAscii(std::basic_string_view<Unit> text)
{
    // One bit at or above 0x80 in any unit survives the OR: 0x41 | 0xE9 is 0xE9, so not ASCII.
    // Empty text counts as ASCII.
    unsigned any = 0;
    for (const Unit unit : text)
        any |= static_cast<std::make_unsigned_t<Unit>>(unit);
    return any < 0x80;
}

} // namespace

bool HostTree::hostName(const std::u16string& name, std::string& utf8)
{
    // ASCII is the same in both, unit for unit: nothing to check on the way back.
    if (isAscii(std::u16string_view(name))) {
        utf8.assign(name.begin(), name.end());
        return true;
    }
    // Converted there and back: a name that returns changed is refused, though utf8 has been
    // written by then.
    utf8 = Lang::Platform::toUtf8(name);
    return Lang::Platform::fromUtf8(utf8) == name;
}

bool HostTree::phoneName(const std::string& utf8, std::u16string& name)
{
    // One name of a path, and nothing the conversion would change on the way back (which ASCII never is).
    if (isAscii(std::string_view(utf8))) {
        name.assign(utf8.begin(), utf8.end());
        return name.find(u'/') == std::u16string::npos && PhonePath::checkName(name) == FsError::None;
    }
    name = Lang::Platform::fromUtf8(utf8);
    return name.find(u'/') == std::u16string::npos && PhonePath::checkName(name) == FsError::None &&
           Lang::Platform::toUtf8(name) == utf8;
}

FsError HostTree::openParent(const NameList& path, HostFd& directory, std::string& leaf) const
{
    if (path.empty())
        return FsError::InvalidArgument;
    // Every name is converted before anything is opened. For a/b/c the loop below opens a, then b
    // inside it, and c becomes the leaf, which is not looked at here.
    std::vector<std::string> names(path.size());
    for (std::size_t i = 0; i < path.size(); ++i)
        if (!hostName(path[i], names[i]))
            return FsError::InvalidName;
    // Only the first name is tested, as these names are reserved just at the root.
    if (isOwnName(names.front()))
        return FsError::AccessDenied;
    HostFd current;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        // O_NOFOLLOW covers only the last name of a path, which is why each open takes a single
        // name.
        HostFd next = HostFd::openAt(i == 0 ? root_ : current, names[i], O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (!next)
            return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? FsError::DirectoryNotFound
                                                                         : fromHostError(errno);
        current = std::move(next);
    }
    if (names.size() == 1) {
        // The root's own descriptor stays with the tree; the caller gets one of its own.
        current = HostFd::openAt(root_, ".", O_RDONLY | O_DIRECTORY);
        if (!current)
            return fromHostError(errno);
    }
    // The outputs are set only on success; a failed call leaves them as they were.
    directory = std::move(current);
    leaf = std::move(names.back());
    return FsError::None;
}

} // namespace emulator
