#pragma once

#include "platform/com/Bstr.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dragdrop {

// One dragged file: its full phone path, and the modification time (seconds since 1970 UTC) its copy is to
// carry when the host keeps the files' dates.
class CFileEntry {
public:
    explicit CFileEntry(std::u16string_view path, std::optional<std::int64_t> modified = std::nullopt)
        : path_(path), modified_(modified)
    {
    }
    virtual ~CFileEntry() = default;
    CFileEntry(const CFileEntry&) = default;
    CFileEntry& operator=(const CFileEntry&) = default;
    CFileEntry(CFileEntry&&) noexcept = default;
    CFileEntry& operator=(CFileEntry&&) noexcept = default;

    const com::Bstr& path() const noexcept { return path_; }
    const std::optional<std::int64_t>& modified() const noexcept { return modified_; }

private:
    com::Bstr path_;
    std::optional<std::int64_t> modified_;
};

// The dragged files, in the order the list had them.
using CFileEntries = std::vector<CFileEntry>;

} // namespace dragdrop
