#pragma once

#include "System/Io/BasicStream.h"
#include "System/Path.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace System::Io {

using PcPath = BasicPath<Win32::PathTraits>;

// Creation dispositions, numbered as the PC's file creation numbers them.
enum : std::uint32_t {
    createNew = 1,
    createAlways = 2,
    openExisting = 3,
    openAlways = 4,
    truncateExisting = 5,
};

// Access choices.
enum : std::uint32_t {
    readAccess = 1,
    writeAccess = 2,
    readWriteAccess = 3,
};

// Sharing choices: 1 others may read, 2 others may write, 3 both, anything else none. The host has no
// mandatory sharing locks, so the choice is accepted and has no effect on what others may do.
enum : std::uint32_t {
    shareRead = 1,
    shareWrite = 2,
    shareReadWrite = 3,
};

// Open flags.
enum : std::uint32_t {
    appendFlag = 1,
};

// Checks the path against the creation disposition; deletes an existing path for createAlways.
void verifyOpenRequirements(const PcPath& path, const std::uint32_t& disposition);

// The C library mode text for the choices ("rb", "wb", "ab", "rb+", "wb+", "ab+").
std::string buildModeString(const PcPath& path, const std::uint32_t& disposition, const std::uint32_t& access,
    std::uint32_t flags);

// A byte stream over a PC file. Every failure throws a Lang::Exception (ErrnoException where the C library
// gave an error number).
class File : public BasicStream<unsigned char> {
public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() override;

    void open(const PcPath& path, const std::uint32_t& disposition, const std::uint32_t& access,
        const std::uint32_t& sharing, std::uint32_t flags);

    void close() override;
    std::size_t read(unsigned char* buffer, std::size_t count) override;
    std::size_t write(const unsigned char* buffer, std::size_t count) override;
    std::int64_t seek(std::int64_t offset, int origin) override;
    void flush() override;
    void reserved(std::uint32_t value) override;

    bool isOpen() const { return stream_ != nullptr; }
    const PcPath& path() const { return path_; }

private:
    PcPath path_;
    std::FILE* stream_ = nullptr;
};

} // namespace System::Io
