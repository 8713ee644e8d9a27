#include "WorkArea.h"

#include "HostError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace emulator {

namespace {

// Names are drawn again when one is taken; this many takes in a row means something is wrong.
constexpr int kNameAttempts = 100;

} // namespace

WorkArea::WorkArea(std::shared_ptr<const HostTree> tree) : tree_(std::move(tree)), random_(std::random_device{}()) {}

WorkArea::~WorkArea()
{
    if (made_)
        ::unlinkat(tree_->root().get(), HostTree::kWorkAreaName, AT_REMOVEDIR); // fails while anything is left
}

FsError WorkArea::openFolder()
{
    if (folder_)
        return FsError::None;
    if (::mkdirat(tree_->root().get(), HostTree::kWorkAreaName, 0700) == 0)
        made_ = true;
    else if (errno != EEXIST)
        return fromHostError(errno);
    HostFd folder = HostFd::openAt(tree_->root(), HostTree::kWorkAreaName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (!folder)
        return FsError::DeviceFailure; // a link or a file in the emulator's place: nothing is written through it
    folder_ = std::make_shared<const HostFd>(std::move(folder));
    return FsError::None;
}

FsError WorkArea::create(TemporaryFile& file)
{
    std::lock_guard lock(mutex_);
    if (const FsError error = openFolder(); error != FsError::None)
        return error;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "new-%016llx", static_cast<unsigned long long>(random_()));
        // The process's mask applies as to any file it makes; the folder itself keeps others out.
        HostFd opened = HostFd::openAt(*folder_, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (opened) {
            file = TemporaryFile(folder_, name, std::move(opened));
            return FsError::None;
        }
        if (errno != EEXIST)
            return fromHostError(errno);
    }
    return FsError::DeviceFailure;
}

} // namespace emulator
