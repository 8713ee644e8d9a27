#pragma once

#include "platform/com/Types.h"
#include "platform/shell/FileDescriptor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace shell {

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    char16_t cFileName[MAX_PATH] = {};
};

inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// The attributes of a PC file or folder (FILE_ATTRIBUTE_DIRECTORY for a folder, also one reached through
// a link; FILE_ATTRIBUTE_REPARSE_POINT added when the path itself is a link), or INVALID_FILE_ATTRIBUTES
// when it does not exist.
DWORD GetFileAttributesW(const char16_t* path);

// The entries of a PC folder matching a pattern ("C:\dir\*.*"; "*" and "?" in the last part, "*.*"
// matching every name): "." and ".." first, as the PC lists them, then the entries by name. A missing
// folder finds nothing.
class FindFile {
public:
    explicit FindFile(const std::u16string& pattern);
    ~FindFile();
    FindFile(const FindFile&) = delete;
    FindFile& operator=(const FindFile&) = delete;

    bool found() const;
    const WIN32_FIND_DATAW& data() const;
    // Moves to the next entry; false when there is none.
    bool next();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// What tells two paths to the same PC file or folder apart from different ones (volume and file number,
// following links); nothing when the path does not exist.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
std::optional<FileIdentity> fileIdentity(const std::u16string& path);

} // namespace shell
