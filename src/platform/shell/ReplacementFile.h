#pragma once

#include "platform/shell/PcFile.h"

#include <cstddef>
#include <string>

namespace shell {

// A file that takes the place of a PC path only once it is complete: it is written as a new file in the
// same folder, and commit() renames it over the path in one step. Until then, and whenever writing fails,
// whatever was at the path stays as it was; a replacement that is not committed is deleted.
class ReplacementFile {
public:
    // isOpen() is false when the file could not be made: no such folder, no right to write there or to
    // the file at the path, the path names a folder, or its drive is not mapped. A path that is a
    // symbolic link has the file it leads to replaced.
    explicit ReplacementFile(const std::u16string& pcPath);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool isOpen() const noexcept { return file_.isOpen(); }
    // All `count` bytes; false when any could not be written.
    bool write(const void* bytes, std::size_t count);
    // Puts the file in place; false when it cannot be kept or put there, which discards it.
    bool commit();
    void discard();

private:
    PcFile file_;
    std::string destination_; // host paths
    std::string replacement_;
};

} // namespace shell
