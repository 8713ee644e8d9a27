#pragma once

#include "platform/com/Bstr.h"

#include <string>
#include <string_view>
#include <vector>

namespace dragdrop {

// One dragged file: its full phone path.
class CFileEntry {
public:
    explicit CFileEntry(std::u16string_view path) : path_(path) {}
    virtual ~CFileEntry() = default;
    CFileEntry(const CFileEntry&) = default;
    CFileEntry& operator=(const CFileEntry&) = default;
    CFileEntry(CFileEntry&&) noexcept = default;
    CFileEntry& operator=(CFileEntry&&) noexcept = default;

    const com::Bstr& path() const noexcept { return path_; }

private:
    com::Bstr path_;
};

// The dragged files, in the order the list had them.
using CFileEntries = std::vector<CFileEntry>;

} // namespace dragdrop
