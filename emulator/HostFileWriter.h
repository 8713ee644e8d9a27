#pragma once

#include "FileContent.h"
#include "HostTree.h"
#include "TemporaryFile.h"

#include <memory>

namespace emulator {

// Gathers a file's new bytes in a temporary file of the mount's work area; placing renames it over the
// phone file's host file, so the old file stays whole until the new one is complete.
class HostFileWriter : public ContentWriter {
public:
    HostFileWriter(std::shared_ptr<const HostTree> tree, TemporaryFile file);

    // The host makes room for all the bytes at once, which makes each write cheaper.
    void expect(std::uint64_t bytes) override;
    FsError place(const NameList& path, ContentPtr& placed) override;

private:
    FsError write(std::span<const std::uint8_t> bytes) override { return file_.write(bytes); }

    std::shared_ptr<const HostTree> tree_;
    TemporaryFile file_;
    std::uint64_t reserved_ = 0;
};

} // namespace emulator
