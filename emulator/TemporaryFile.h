#pragma once

#include "FsError.h"
#include "HostFd.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace emulator {

// One file the emulator made in its work area (WorkArea::create), removed again when it goes unless it
// took its place.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(std::shared_ptr<const HostFd> folder, std::string name, HostFd file);
    ~TemporaryFile();
    TemporaryFile(TemporaryFile&& other) noexcept = default;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool isOpen() const { return static_cast<bool>(file_); }
    // Appends all the bytes.
    FsError write(std::span<const std::uint8_t> bytes);
    // Asks the host for room for `bytes` bytes beyond what is written, without changing the file's
    // length: writes into room made at once go faster. Only a speed-up; where the host cannot, nothing
    // changes.
    void reserve(std::uint64_t bytes) noexcept;
    // Gives back room reserved past `length`, the file's length.
    void releaseRoomPast(std::uint64_t length) noexcept;
    // Renames the file over `leaf` of `directory`: what was there (a file, or a host link, which is
    // replaced and never followed) goes at once, and nothing changes when the rename fails.
    FsError moveTo(const HostFd& directory, const std::string& leaf);

private:
    void remove() noexcept;

    std::shared_ptr<const HostFd> folder_;
    std::string name_;
    HostFd file_;
};

} // namespace emulator
