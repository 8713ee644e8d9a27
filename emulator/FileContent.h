#pragma once

#include "FsError.h"
#include "NameList.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace emulator {

// The most bytes a phone file can hold: the phone's interfaces carry sizes as 32-bit values.
inline constexpr std::uint64_t kMaxFileSize = 0xFFFFFFFFu;

// A phone file's bytes as they were when it was opened: what a read or a stream moves. Thread-safe.
class OpenedFile {
public:
    virtual ~OpenedFile() = default;

    virtual std::uint64_t size() const = 0;
    // Fewer bytes than asked for only at the end of the file.
    virtual FsError readAt(std::uint64_t offset, std::span<std::uint8_t> buffer, std::size_t& read) const = 0;
};

// Where a phone file's bytes are kept: in memory, or in a host file that is read only when a call needs it.
class FileContent {
public:
    virtual ~FileContent() = default;

    virtual std::uint32_t size() const = 0;
    virtual FsError open(std::shared_ptr<const OpenedFile>& file) const = 0;
};

using ContentPtr = std::shared_ptr<const FileContent>;
// All of a file's bytes in memory, shared by whoever reads them.
using FileBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// A file's new bytes, gathered before they replace anything: a transfer that fails half-way leaves the
// old file as it was, unless the new bytes are placed.
class ContentWriter {
public:
    virtual ~ContentWriter() = default;

    FsError append(std::span<const std::uint8_t> bytes);
    // How many bytes are coming, when the sender knows: a writer may make room for them at once.
    virtual void expect(std::uint64_t) {}
    std::uint64_t size() const { return size_; }
    // Makes the bytes the content of the file at `path` (the phone's own names, links resolved); the
    // writer is spent afterwards.
    virtual FsError place(const NameList& path, ContentPtr& placed) = 0;

private:
    virtual FsError write(std::span<const std::uint8_t> bytes) = 0;

    std::uint64_t size_ = 0;
};

// All of a file's bytes in memory, for tests and set-up.
FsError readWhole(const OpenedFile& file, std::vector<std::uint8_t>& bytes);

} // namespace emulator
