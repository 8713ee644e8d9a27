/*
 * Puts generated entries onto the host's disk or into the emulated phone, and makes two other
 * fixtures: a deep chain of folders and a file of random bytes. The two tree functions take the
 * same list and rely on parents coming before their children, and they fill files with the same
 * byte, so both sides hold equal contents. Any failure throws and leaves what was made so far in
 * place.
 */
#include "bench/support/TreeWriters.h"

#include "emulator/PhoneFileSystemModel.h"
#include "text/Utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

namespace bench {
namespace {

// Reads errno, so it must follow the failed call before anything else can change it.
[[noreturn]] void fail(const std::string& what, const std::string& path)
{
    throw std::runtime_error("cannot " + what + " " + path + ": " + std::strerror(errno));
}

void setModified(const std::filesystem::path& path, std::uint32_t modified)
{
    // Access time and modification time get the same value, and a link's own times are set rather
    // than its target's.
    const timespec times[2] = {{modified, 0}, {modified, 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        fail("set the time of", path.string());
}

void writeBytes(const std::filesystem::path& path, std::uint32_t size)
{
    std::ofstream out(path, std::ios::binary);
    const std::string pattern(size, 'k');
    out.write(pattern.data(), static_cast<std::streamsize>(pattern.size()));
    // A file that could not be opened is caught here too, since the stream stays in its failed
    // state.
    if (!out)
        fail("write", path.string());
}

// Phone times count from 6 January 1980.
constexpr std::uint32_t kPhoneEpoch = 315'964'800;

} // namespace

void writeTree(const std::filesystem::path& folder, const std::vector<TreeEntry>& entries)
{
    for (const TreeEntry& entry : entries) {
        const std::filesystem::path path = folder / entry.path;
        switch (entry.type) {
        case EntryType::directory:
            // An existing directory is an error here, so the tree needs a folder without entries
            // of the same names.
            if (::mkdir(path.c_str(), 0755) != 0)
                fail("make", path.string());
            break;
        case EntryType::file:
            writeBytes(path, entry.size);
            break;
        case EntryType::link:
            if (::symlink(entry.target.c_str(), path.c_str()) != 0)
                fail("link", path.string());
            break;
        }
    }
    // Times last, since adding entries changes their directory's.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        setModified(folder / entry->path, entry->modified);
}

void addTree(emulator::PhoneFileSystemModel& phone, const std::vector<TreeEntry>& entries)
{
    for (const TreeEntry& entry : entries) {
        emulator::NewEntry added;
        // The subtraction is unsigned, so times must not lie before the phone's epoch.
        // 1,000,000,000 becomes 684,035,200.
        added.metadata.phoneTime = entry.modified - kPhoneEpoch;
        added.metadata.accessTime = added.metadata.modificationTime = added.metadata.statusChangeTime = entry.modified;
        switch (entry.type) {
        case EntryType::directory:
            added.kind = emulator::EntryKind::Directory;
            break;
        case EntryType::file:
            added.kind = emulator::EntryKind::File;
            added.data.assign(entry.size, 'k');
            break;
        case EntryType::link: {
            added.kind = emulator::EntryKind::Link;
            // The entry's target is relative to the link's directory, as symlink wants it, but the
            // model is given it from the root: "ab-1/x.lnk" to "Cd-7.dat" becomes "ab-1/Cd-7.dat".
            const std::size_t slash = entry.path.rfind('/');
            added.target = Lang::Platform::fromUtf8(
                (slash == std::string::npos ? std::string() : entry.path.substr(0, slash + 1)) + entry.target);
            break;
        }
        }
        if (phone.add(Lang::Platform::fromUtf8(entry.path), std::move(added)) != emulator::FsError::None)
            throw std::runtime_error("the phone refused " + entry.path);
    }
}

// Each level is made and opened relative to its parent's descriptor, so the depth is not bound by
// the longest path a system call accepts. The parent is closed once the child has been tried,
// which keeps the number of open descriptors constant.
void writeDeepTree(const std::filesystem::path& folder, std::size_t levels)
{
    int parent = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        fail("open", folder.string());
    for (std::size_t level = 0; level < levels; ++level) {
        // A level that exists already is reused, so a second call can extend an earlier chain.
        if (::mkdirat(parent, "d", 0755) != 0 && errno != EEXIST) {
            ::close(parent);
            fail("make level " + std::to_string(level + 1) + " in", folder.string());
        }
        const int child = ::openat(parent, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(parent);
        if (child < 0)
            fail("open level " + std::to_string(level + 1) + " in", folder.string());
        parent = child;
    }
    ::close(parent);
}

void writeRandomFile(const std::filesystem::path& file, std::uint64_t bytes, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::ofstream out(file, std::ios::binary);
    // 65,536 words of 8 bytes make blocks of 524,288 bytes.
    std::vector<std::uint64_t> block(1 << 16);
    for (std::uint64_t written = 0; written < bytes;) {
        for (std::uint64_t& word : block)
            word = random();
        // The last block is cut to what remains: 600,000 bytes are written as 524,288 and then
        // 75,712.
        const std::uint64_t part = std::min<std::uint64_t>(bytes - written, block.size() * sizeof(std::uint64_t));
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(part));
        written += part;
    }
    if (!out)
        fail("write", file.string());
}

} // namespace bench
