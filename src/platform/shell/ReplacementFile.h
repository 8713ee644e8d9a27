#pragma once

#include "platform/shell/PcFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace shell {

// A file that takes the place of a PC path only once it is complete: it is written as a new file in the
// same folder, and commit() renames it over the path in one step. Until then, and whenever writing fails,
// whatever was at the path stays as it was; a replacement that is not committed is deleted.
class ReplacementFile {
public:
    // How the finished file takes its place.
    enum class Placement {
        // A document the person named: a path that is a symbolic link has the file it leads to replaced,
        // and a file replaced keeps its permissions.
        throughLinks,
        // A private copy: the file is its owner's alone (0600), and it takes the path itself. Whatever is
        // there, a link included, is replaced, never followed.
        ownerOnly,
        // A private copy under a name that must be new: as ownerOnly, except that when anything is at the
        // path already it stays, and the file is not made.
        ownerOnlyNew,
    };

    // isOpen() is false when the file could not be made: no such folder, no right to write there or to
    // the file at the path, the path names a folder, its drive is not mapped, or (ownerOnlyNew) the name
    // is taken.
    ReplacementFile(const std::u16string& pcPath, Placement placement);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool isOpen() const noexcept { return file_.isOpen(); }
    // All `count` bytes; false when any could not be written.
    bool write(const void* bytes, std::size_t count);
    // Keeps the first `size` bytes written and drops the rest, once nothing more is to be written; false
    // when the file could not be cut.
    bool keepFirst(std::uint64_t size);
    // Gives the file the modification time `seconds` (since 1970 UTC), which it keeps once in place; false
    // when the PC refused it.
    bool setModificationTime(std::int64_t seconds);
    // Puts the file in place; false when it cannot be kept or put there, which discards it.
    bool commit();
    void discard();

private:
    bool putInPlace() const;

    Placement placement_;
    PcFile file_;
    std::string destination_; // host paths
    std::string replacement_;
};

} // namespace shell
