#include "FileContent.h"

namespace emulator {

FsError ContentWriter::append(std::span<const std::uint8_t> bytes)
{
    // A phone file cannot grow past what its size field holds; the phone reports it as a device failure.
    if (bytes.size() > kMaxFileSize - size_)
        return FsError::DeviceFailure;
    if (const FsError error = write(bytes); error != FsError::None)
        return error;
    size_ += bytes.size();
    return FsError::None;
}

FsError readWhole(const OpenedFile& file, std::vector<std::uint8_t>& bytes)
{
    bytes.resize(file.size());
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t read = 0;
        if (const FsError error = file.readAt(done, std::span(bytes).subspan(done), read); error != FsError::None)
            return error;
        if (read == 0)
            break;
        done += read;
    }
    bytes.resize(done);
    return FsError::None;
}

} // namespace emulator
