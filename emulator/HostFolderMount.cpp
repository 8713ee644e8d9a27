#include "HostFolderMount.h"

#include "PhonePath.h"
#include "Sidecar.h"

#include "text/Utf8.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace emulator {

namespace fs = std::filesystem;

namespace {

FsError fromHostError(const std::error_code& error)
{
    switch (error.value()) {
    case ENOENT: return FsError::FileNotFound;
    case EEXIST: return FsError::FileExists;
    case ENOTEMPTY: return FsError::NotEmpty;
    case ENOTDIR: return FsError::NotDirectory;
    case EISDIR: return FsError::IsDirectory;
    case EACCES:
    case EPERM: return FsError::AccessDenied;
    case ENAMETOOLONG: return FsError::NameTooLong;
    default: return FsError::DeviceFailure;
    }
}

// A phone name that the host can hold exactly (UTF-16 that survives the trip through UTF-8).
bool hostName(const std::u16string& name, std::string& utf8)
{
    utf8 = Lang::Platform::toUtf8(name);
    return Lang::Platform::fromUtf8(utf8) == name;
}

bool phoneName(const std::string& utf8, std::u16string& name)
{
    name = Lang::Platform::fromUtf8(utf8);
    NameList names;
    return Lang::Platform::toUtf8(name) == utf8 && PhonePath::split(name, names) == FsError::None && names.size() == 1;
}

bool isSidecar(const NameList& path)
{
    return path.size() == 1 && (path[0] == u".kivphone" || path[0] == u".kivphone.tmp");
}

EntryMetadata hostMetadata(EntryKind kind, const fs::path& host)
{
    // The entry's own time: a host link is not followed.
    struct stat status {};
    std::uint32_t time = PhoneClock::kPhoneEpoch;
    if (::lstat(host.c_str(), &status) == 0 && status.st_mtime > PhoneClock::kPhoneEpoch)
        time = static_cast<std::uint32_t>(status.st_mtime);
    EntryMetadata metadata;
    metadata.phoneTime = time - PhoneClock::kPhoneEpoch;
    metadata.mode = mode::defaultFor(kind);
    metadata.accessTime = metadata.modificationTime = metadata.statusChangeTime = time;
    return metadata;
}

} // namespace

HostFolderMount::HostFolderMount(fs::path folder, PhoneFileSystemModel& model)
    : folder_(std::move(folder)), model_(model)
{
    std::error_code error;
    if (!fs::is_directory(fs::status(folder_, error)))
        throw std::runtime_error("not a folder: " + folder_.string());
    folder_ = fs::canonical(folder_);
    if (model_.entryCount() != 0)
        throw std::runtime_error("a mount needs an empty phone file system");
    std::size_t badLines = 0;
    records_ = Sidecar::read(folder_, badLines);
    if (badLines != 0)
        refused_.push_back(std::to_string(badLines) + " unreadable line(s) of " + Sidecar::kFileName);
    if (const auto root = records_.find(u""); root != records_.end())
        (void)model_.setMetadata(u"", root->second.metadata);
    NameList path;
    loadDirectory(folder_, path);
    records_.clear();
    model_.setChangeSink(this);
}

HostFolderMount::~HostFolderMount()
{
    model_.setChangeSink(nullptr);
}

void HostFolderMount::loadDirectory(const fs::path& hostDirectory, NameList& path)
{
    std::error_code error;
    for (const fs::directory_entry& hostEntry : fs::directory_iterator(hostDirectory, error)) {
        const std::string utf8 = hostEntry.path().filename().string();
        std::u16string name;
        if (!phoneName(utf8, name)) {
            refused_.push_back(hostEntry.path().string() + ": not a phone name");
            continue;
        }
        path.push_back(name);
        const std::u16string phonePath = PhonePath::join(path);
        if (!isSidecar(path)) {
            const fs::file_status status = hostEntry.symlink_status(error);
            NewEntry entry;
            bool usable = true;
            if (fs::is_symlink(status)) {
                entry.kind = EntryKind::Link;
                usable = linkTarget(hostEntry.path(), path, entry.target);
            } else if (fs::is_directory(status)) {
                entry.kind = EntryKind::Directory;
            } else if (fs::is_regular_file(status)) {
                std::ifstream in(hostEntry.path(), std::ios::binary);
                entry.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                usable = !in.bad();
            } else {
                usable = false;
            }
            const auto record = records_.find(phonePath);
            const bool item = record != records_.end() && record->second.kind == EntryKind::ItemFile;
            if (entry.kind == EntryKind::File && item)
                entry.kind = EntryKind::ItemFile;
            if (record != records_.end() && (record->second.kind == entry.kind))
                entry.metadata = record->second.metadata;
            else
                entry.metadata = hostMetadata(entry.kind, hostEntry.path());
            if (!usable || model_.add(phonePath, entry) != FsError::None)
                refused_.push_back(hostEntry.path().string() + ": left out");
            else if (entry.kind == EntryKind::Directory)
                loadDirectory(hostEntry.path(), path);
        }
        path.pop_back();
    }
}

bool HostFolderMount::linkTarget(const fs::path& link, const NameList& path, std::u16string& target) const
{
    std::error_code error;
    const fs::path text = fs::read_symlink(link, error);
    if (error)
        return false;
    NameList names;
    fs::path relative;
    if (text.is_absolute()) {
        relative = text.lexically_normal().lexically_relative(folder_);
        if (relative.empty())
            return false;
    } else {
        // Resolve from the link's directory, as the host would.
        fs::path from;
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
            from /= fs::path(Lang::Platform::toUtf8(path[i]));
        relative = (from / text).lexically_normal();
    }
    for (const fs::path& part : relative) {
        const std::string piece = part.string();
        if (piece == "..")
            return false; // points out of the folder
        if (piece.empty() || piece == ".")
            continue;
        std::u16string name;
        if (!phoneName(piece, name))
            return false;
        names.push_back(name);
    }
    target = PhonePath::join(names);
    return !target.empty();
}

FsError HostFolderMount::hostPath(const NameList& path, fs::path& host) const
{
    if (isSidecar(path))
        return FsError::AccessDenied;
    host = folder_;
    for (std::size_t i = 0; i < path.size(); ++i) {
        std::string utf8;
        if (!hostName(path[i], utf8))
            return FsError::InvalidName;
        host /= fs::path(utf8);
        // The folder may have changed behind the phone's back; never follow a host link on the way.
        std::error_code error;
        if (i + 1 < path.size() && !fs::is_directory(fs::symlink_status(host, error)))
            return FsError::DirectoryNotFound;
    }
    return FsError::None;
}

FsError HostFolderMount::createDirectory(const NameList& path)
{
    fs::path host;
    if (const FsError error = hostPath(path, host); error != FsError::None)
        return error;
    std::error_code error;
    if (!fs::create_directory(host, error))
        return error ? fromHostError(error) : FsError::FileExists;
    return FsError::None;
}

FsError HostFolderMount::writeFile(const NameList& path, const std::vector<std::uint8_t>& data)
{
    fs::path host;
    if (const FsError error = hostPath(path, host); error != FsError::None)
        return error;
    // Written beside the file and renamed over it, so a failed write leaves the old file whole.
    const fs::path temporary = host.parent_path() / (".kivphone-write-" + host.filename().string());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out.flush()) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return FsError::DeviceFailure;
        }
    }
    std::error_code error;
    fs::rename(temporary, host, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return fromHostError(error);
    }
    return FsError::None;
}

FsError HostFolderMount::createLink(const NameList& path, const NameList& target)
{
    fs::path host;
    if (const FsError error = hostPath(path, host); error != FsError::None)
        return error;
    // Relative to the link's directory, so that the host follows it to the same entry.
    fs::path text;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        text /= "..";
    for (const std::u16string& name : target) {
        std::string utf8;
        if (!hostName(name, utf8))
            return FsError::InvalidName;
        text /= fs::path(utf8);
    }
    if (text.empty())
        text = ".";
    std::error_code error;
    fs::create_symlink(text, host, error);
    return error ? fromHostError(error) : FsError::None;
}

FsError HostFolderMount::removeEntry(const NameList& path, EntryKind)
{
    fs::path host;
    if (const FsError error = hostPath(path, host); error != FsError::None)
        return error;
    std::error_code error;
    if (!fs::remove(host, error))
        return error ? fromHostError(error) : FsError::FileNotFound;
    return FsError::None;
}

FsError HostFolderMount::removeTree(const NameList& path)
{
    fs::path host;
    if (const FsError error = hostPath(path, host); error != FsError::None)
        return error;
    std::error_code error;
    fs::remove_all(host, error); // removes host links themselves, never what they point to
    return error ? fromHostError(error) : FsError::None;
}

FsError HostFolderMount::metadataChanged(const PhoneEntry& root)
{
    return Sidecar::write(folder_, root) ? FsError::None : FsError::DeviceFailure;
}

} // namespace emulator
