#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace shell {

// An open file of the PC, on the host. Closed when it goes.
class PcFile {
public:
    PcFile() = default;
    ~PcFile();
    PcFile(PcFile&& other) noexcept;
    PcFile& operator=(PcFile&& other) noexcept;
    PcFile(const PcFile&) = delete;
    PcFile& operator=(const PcFile&) = delete;

    // An existing file opened for reading; closed when there is none, it may not be read, or the path
    // names a folder (which the PC does not open as a file).
    static PcFile openForReading(const std::u16string& pcPath);
    // A new file at a host path, which must not exist yet (a link there counts, and is not followed),
    // opened for writing with the permissions given, less the process's mask.
    static PcFile createNew(const std::string& hostPath, mode_t permissions);

    bool isOpen() const noexcept { return descriptor_ >= 0; }
    int descriptor() const noexcept { return descriptor_; }

    // Writes all `count` bytes; false when any could not be written.
    bool write(const void* bytes, std::size_t count);
    // False when the file was not open or what was written could not be kept.
    bool close();

private:
    explicit PcFile(int descriptor) noexcept : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

} // namespace shell
