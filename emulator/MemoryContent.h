#pragma once

#include "FileContent.h"

#include <vector>

namespace emulator {

// A phone file held in memory, as the demo image and the tests keep theirs. Readers share the bytes.
class MemoryContent : public FileContent {
public:
    explicit MemoryContent(std::vector<std::uint8_t> bytes);

    std::uint32_t size() const override { return static_cast<std::uint32_t>(bytes_->size()); }
    FsError open(std::shared_ptr<const OpenedFile>& file) const override;

private:
    FileBytes bytes_;
};

// Gathers a file's new bytes in memory.
class MemoryContentWriter : public ContentWriter {
public:
    void expect(std::uint64_t size) override;
    FsError place(const NameList& path, ContentPtr& placed) override;

private:
    FsError write(std::span<const std::uint8_t> bytes) override;

    std::vector<std::uint8_t> bytes_;
};

} // namespace emulator
