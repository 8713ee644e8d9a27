/*
 * Collects new bytes in a temporary file, then moves it to the phone file's place and returns
 * content that refers to the host file there.
 */
#include "HostFileWriter.h"

#include "HostFileContent.h"
#include "PhonePath.h"

namespace emulator {

HostFileWriter::HostFileWriter(std::shared_ptr<const HostTree> tree, TemporaryFile file)
    : tree_(std::move(tree)), file_(std::move(file))
{
}

void HostFileWriter::expect(std::uint64_t bytes)
{
    file_.reserve(bytes);
    reserved_ = bytes;
}

FsError HostFileWriter::place(const NameList& path, ContentPtr& placed)
{
    // Fewer bytes came than were announced: the room after them is not the file's.
    if (reserved_ > size())
        file_.releaseRoomPast(size());
    HostFd directory;
    std::string leaf;
    // A failure up to here leaves the old file untouched.
    if (const FsError error = tree_->openParent(path, directory, leaf); error != FsError::None)
        return error;
    if (const FsError error = file_.moveTo(directory, leaf); error != FsError::None)
        return error;
    // The cast loses nothing, because append keeps size() within kMaxFileSize, the largest 32-bit
    // value.
    placed = std::make_shared<HostFileContent>(tree_, PhonePath::join(path), static_cast<std::uint32_t>(size()));
    return FsError::None;
}

} // namespace emulator
