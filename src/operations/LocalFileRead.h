#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace operations {

// A PC file opened for reading by its PC path through the host mapping, without parsing the path: any
// name the PC's file system holds ("..a", "...x") can be sent. A folder is no file to read.
class LocalFileRead {
public:
    explicit LocalFileRead(const std::u16string& localFile);
    ~LocalFileRead();
    LocalFileRead(const LocalFileRead&) = delete;
    LocalFileRead& operator=(const LocalFileRead&) = delete;

    bool opened() const noexcept { return descriptor_ >= 0; }
    std::uint64_t length() const noexcept { return length_; }
    // Reads `count` bytes from the start; false when the file gave fewer.
    bool readAll(unsigned char* into, std::uint64_t count) const;

private:
    int descriptor_ = -1;
    std::uint64_t length_ = 0;
};

} // namespace operations
