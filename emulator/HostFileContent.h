#pragma once

#include "FileContent.h"
#include "HostTree.h"

#include <memory>
#include <string>

namespace emulator {

// A phone file kept in a host file of a mount: only its size is known until a call opens it, and what a
// read returns is what the host file holds then.
class HostFileContent : public FileContent {
public:
    // `path` is the file's phone path, kept as one text: a mount holds one of these for every file.
    HostFileContent(std::shared_ptr<const HostTree> tree, std::u16string path, std::uint32_t size);

    std::uint32_t size() const override { return size_; }
    FsError open(std::shared_ptr<const OpenedFile>& file) const override;

private:
    std::shared_ptr<const HostTree> tree_;
    std::u16string path_;
    std::uint32_t size_;
};

} // namespace emulator
