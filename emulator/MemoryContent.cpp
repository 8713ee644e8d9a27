#include "MemoryContent.h"

#include <algorithm>

namespace emulator {

namespace {

class MemoryOpenedFile : public OpenedFile {
public:
    explicit MemoryOpenedFile(FileBytes bytes) : bytes_(std::move(bytes)) {}

    std::uint64_t size() const override { return bytes_->size(); }

    FsError readAt(std::uint64_t offset, std::span<std::uint8_t> buffer, std::size_t& read) const override
    {
        const std::uint64_t start = std::min<std::uint64_t>(offset, bytes_->size());
        read = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), bytes_->size() - start));
        std::copy_n(bytes_->begin() + static_cast<std::ptrdiff_t>(start), read, buffer.begin());
        return FsError::None;
    }

private:
    FileBytes bytes_;
};

} // namespace

MemoryContent::MemoryContent(std::vector<std::uint8_t> bytes)
    : bytes_(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)))
{
}

FsError MemoryContent::open(std::shared_ptr<const OpenedFile>& file) const
{
    file = std::make_shared<MemoryOpenedFile>(bytes_);
    return FsError::None;
}

void MemoryContentWriter::expect(std::uint64_t size)
{
    // Room for exactly the bytes announced: the file is not copied again as it grows. More than a phone
    // file can hold is not reserved; the write fails when it gets there.
    if (size <= kMaxFileSize && size > bytes_.size())
        bytes_.reserve(static_cast<std::size_t>(size));
}

FsError MemoryContentWriter::write(std::span<const std::uint8_t> bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return FsError::None;
}

FsError MemoryContentWriter::place(const NameList&, ContentPtr& placed)
{
    placed = std::make_shared<MemoryContent>(std::move(bytes_));
    bytes_.clear();
    return FsError::None;
}

} // namespace emulator
