#include "platform/shell/ReplacementFile.h"

#include "System/Io/HostPath.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {
namespace {

// A name of the same folder that no other replacement of this or another process uses.
std::string replacementName(const std::filesystem::path& destination, unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    const std::string unique = std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(attempt);
    return (destination.parent_path() / (".kivcopy-" + unique)).string();
}

} // namespace

ReplacementFile::ReplacementFile(const std::u16string& pcPath)
{
    const std::optional<std::string> host = System::Io::hostPath(pcPath);
    if (!host || host->empty())
        return;
    std::error_code error;
    std::filesystem::path destination = std::filesystem::weakly_canonical(*host, error);
    if (error)
        destination = *host;
    if (!destination.has_filename())
        return; // "folder\": no file to write

    mode_t permissions = 0666; // less the process's mask
    bool replacing = false;
    struct stat existing {};
    if (::stat(destination.c_str(), &existing) == 0) {
        // Replacing a file must not get round what the file allows, nor turn a folder into a file.
        if (S_ISDIR(existing.st_mode) || ::access(destination.c_str(), W_OK) != 0)
            return;
        permissions = existing.st_mode & 07777;
        replacing = true;
    }

    for (unsigned attempt = 0; attempt < 100 && !file_.isOpen(); ++attempt) {
        replacement_ = replacementName(destination, attempt);
        file_ = PcFile::createNew(replacement_, permissions);
        if (!file_.isOpen() && errno != EEXIST)
            break;
    }
    if (!file_.isOpen()) {
        replacement_.clear();
        return;
    }
    if (replacing)
        ::fchmod(file_.descriptor(), permissions); // the old file's own, not narrowed by the mask
    destination_ = destination.string();
}

ReplacementFile::~ReplacementFile()
{
    discard();
}

bool ReplacementFile::write(const void* bytes, std::size_t count)
{
    return file_.write(bytes, count);
}

bool ReplacementFile::commit()
{
    if (!file_.isOpen())
        return false;
    if (!file_.close() || std::rename(replacement_.c_str(), destination_.c_str()) != 0) {
        discard();
        return false;
    }
    replacement_.clear();
    return true;
}

void ReplacementFile::discard()
{
    file_.close();
    if (!replacement_.empty()) {
        std::remove(replacement_.c_str());
        replacement_.clear();
    }
}

} // namespace shell
