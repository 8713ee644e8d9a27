/*
 * Opens, reads, writes and moves within host files named by PC paths, on top of the C library's
 * buffered streams. Opening first settles the path against the disposition, then picks the mode
 * text from what exists afterwards, and last translates the path and calls fopen. The open stream
 * handle is the state the other operations share: they throw while it is null, and closing sets it
 * back to null so that the object can be opened again. Failures carry a source place in most
 * throws, and the C library's error number where one is kept.
 */
#include "System/Io/File.h"

#include "System/Io/HostPath.h"
#include "Xtl/Quote.h"
#include "exceptions/ErrnoException.h"
#include "exceptions/Throw.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace System::Io {
namespace {

constexpr std::u16string_view sourceFile = u"System/Io/File";

// Callers pass their own __LINE__, because the macro written in here would give this function's
// line instead.
Lang::SourcePlace place(int line, std::u16string function)
{
    return {sourceFile, line, std::move(function)};
}

struct Attributes {
    bool exist = false;
    bool directory = false;
};

// What the PC would report as the path's attributes: a file or a directory, or none at all.
Attributes attributesOf(const PcPath& path)
{
    const auto host = hostPath(path.str());
    struct stat info {};
    // An unmapped drive has no host path and counts as absent, just as a path that stat cannot
    // reach.
    if (!host || ::stat(host->c_str(), &info) != 0)
        return {};
    return {true, S_ISDIR(info.st_mode)};
}

bool pathExists(const PcPath& path)
{
    // An empty path counts as existing, so createNew refuses it; isFile makes the opposite choice,
    // so openExisting refuses it too.
    return path.str().empty() || attributesOf(path).exist;
}

bool isFile(const PcPath& path)
{
    if (path.str().empty())
        return false;
    const Attributes attributes = attributesOf(path);
    return attributes.exist && !attributes.directory;
}

void deleteFile(const PcPath& path)
{
    if (const auto host = hostPath(path.str()))
        ::unlink(host->c_str());
}

} // namespace

void verifyOpenRequirements(const PcPath& path, const std::uint32_t& disposition)
{
    const char16_t* function = u"System::Io::verifyOpenRequirements";
    switch (disposition) {
    case createNew:
        if (pathExists(path))
            LANG_THROW(place(__LINE__, function), Lang::Exception(u"File: " + path.str() + u" already exists."));
        break;
    case createAlways:
        // A deletion that fails shows up when the file is opened.
        if (pathExists(path))
            deleteFile(path);
        break;
    case openExisting:
    case truncateExisting:
        // A directory fails this test as well and gets the same message.
        if (!isFile(path))
            LANG_THROW(place(__LINE__, function), Lang::Exception(u"File: " + path.str() + u" does not exist."));
        break;
    // openAlways lands here: it accepts a path whether or not anything is there.
    default:
        break;
    }
}

std::string buildModeString(const PcPath& path, const std::uint32_t& disposition, const std::uint32_t& access,
    std::uint32_t flags)
{
    const bool append = (flags & appendFlag) != 0;
    switch (access) {
    case readAccess:
        return "rb";
    case writeAccess:
        return append ? "ab" : "wb";
    case readWriteAccess:
        if (disposition == truncateExisting)
            return "wb+";
        if (append)
            return "ab+";
        // "rb+" keeps the contents but needs an existing file, while "wb+" creates one. The test
        // sees the path after verifyOpenRequirements: createAlways on an existing file has deleted
        // it by now, so the answer is "wb+"; openAlways on the same file gives "rb+".
        return pathExists(path) ? "rb+" : "wb+";
    default:
        LANG_THROW(place(__LINE__, u"System::Io::buildModeString"), Lang::Exception(u"Illegal Open Mode"));
    }
}

File::~File()
{
    close();
}

void File::open(const PcPath& path, const std::uint32_t& disposition, const std::uint32_t& access,
    const std::uint32_t& sharing, std::uint32_t flags)
{
    const char16_t* function = u"System::Io::File::open";
    if (stream_)
        LANG_THROW(place(__LINE__, function), Lang::Exception(u"File already open"));

    verifyOpenRequirements(path, disposition);
    const std::string mode = buildModeString(path, disposition, access, flags);
    static_cast<void>(sharing); // See the sharing choices: the host enforces none of them.

    const auto host = hostPath(path.str());
    // With no host path fopen is not called, and the exception below then reports this value.
    errno = ENOENT;
    std::FILE* stream = host ? std::fopen(host->c_str(), mode.c_str()) : nullptr;
    if (!stream) {
        // Saved at once, since building the message may change errno.
        const int error = errno;
        LANG_THROW(place(__LINE__, function),
            Lang::ErrnoException(u"Failed to Open File " + Xtl::quote(path.str(), u'"'), error));
    }
    stream_ = stream;
    path_ = path;
}

void File::close()
{
    if (stream_) {
        std::fclose(stream_);
        // Makes a second close harmless, such as the destructor's after an explicit one.
        stream_ = nullptr;
    }
    try {
        path_ = PcPath();
    } catch (...) {
        // Emptying the path cannot fail in practice; a close must never throw.
    }
}

std::size_t File::read(unsigned char* buffer, std::size_t count)
{
    // A zero count succeeds before the checks, even on a closed file or with a null buffer.
    if (count == 0)
        return 0;
    const char16_t* function = u"System::Io::File::read";
    if (!stream_)
        LANG_THROW(place(__LINE__, function), Lang::Exception(u"file is not open"));
    if (!buffer)
        LANG_THROW(place(__LINE__, function), Lang::Exception(u"read buffer is NULL"));

    const std::size_t got = std::fread(buffer, 1, count, stream_);
    // Zero without an error means the end of the file. If an error strikes after 40 of 100 bytes,
    // those 40 are returned and nothing is thrown.
    if (got > 0 || !std::ferror(stream_))
        return got;
    // This failure is thrown without a trace line.
    throw Lang::ErrnoException(u"fread failed", errno);
}

std::size_t File::write(const unsigned char* buffer, std::size_t count)
{
    if (count == 0)
        return 0;
    const char16_t* function = u"System::Io::File::write";
    if (!stream_)
        LANG_THROW(place(__LINE__, function), Lang::Exception(u"file is not open"));
    if (!buffer)
        LANG_THROW(place(__LINE__, function), Lang::Exception(u"write buffer is NULL"));

    const std::size_t written = std::fwrite(buffer, 1, count, stream_);
    // A partial write is returned as a short count, so callers must compare it with what they
    // asked for.
    if (written == 0 && std::ferror(stream_)) {
        const int error = errno;
        LANG_THROW(place(__LINE__, function), Lang::ErrnoException(u"fwrite failed", error));
    }
    return written;
}

std::int64_t File::seek(std::int64_t offset, int origin)
{
    const char16_t* function = u"System::Io::File::seek";
    if (!stream_)
        LANG_THROW(place(__LINE__, function), Lang::Exception(u"file is not open"));
    // The origin goes straight through as the C library's whence value.
    if (::fseeko(stream_, static_cast<off_t>(offset), origin) != 0)
        LANG_THROW(place(__LINE__, function), Lang::Exception(u"seek failed"));
    // The result is the new absolute position, so seek(0, 1) reports the current one without
    // moving.
    const std::int64_t position = ::ftello(stream_);
    if (position == -1) {
        const int error = errno;
        LANG_THROW(place(__LINE__, function), Lang::ErrnoException(u"failed to get file position", error));
    }
    return position;
}

void File::flush()
{
    const char16_t* function = u"System::Io::File::flush";
    if (!stream_)
        LANG_THROW(place(__LINE__, function), Lang::Exception(u"file is not open"));
    if (std::fflush(stream_) != 0)
        LANG_THROW(place(__LINE__, function), Lang::Exception(u"fflush failed"));
}

void File::reserved(std::uint32_t)
{
}

} // namespace System::Io
