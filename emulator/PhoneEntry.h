#pragma once

#include "FileContent.h"
#include "NameList.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace emulator {

enum class EntryKind { Directory, File, Link, ItemFile };

// The attribute word: mask in bits 0-15, buffering option in 16-23, clean-up option in 24-31.
namespace attributes {
inline constexpr std::uint32_t kDefault = 0x000100FF; // unrestricted, buffering allowed, close
inline constexpr std::uint32_t kMayWrite = 0x40;      // cleared in the read-only mask 0xBF
inline constexpr std::uint32_t kMayDelete = 0x80;     // cleared in the permanent mask 0x7F
} // namespace attributes

// Mode bits as the extended file system reports them; item files carry the type 0xE000.
namespace mode {
inline constexpr std::uint32_t kTypeMask = 0xF000;
inline constexpr std::uint32_t kDirectory = 0x4000 | 0755;
inline constexpr std::uint32_t kFile = 0x8000 | 0644;
inline constexpr std::uint32_t kLink = 0xA000 | 0777;
inline constexpr std::uint32_t kItemFile = 0xE000 | 0644;
std::uint32_t defaultFor(EntryKind kind);
} // namespace mode

struct EntryMetadata {
    std::uint32_t attributes = attributes::kDefault;
    std::uint32_t phoneTime = 0;       // seconds since 6 January 1980
    std::uint32_t mode = 0;
    std::uint32_t accessTime = 0;      // the three times count seconds since 1 January 1970 UTC
    std::uint32_t modificationTime = 0;
    std::uint32_t statusChangeTime = 0;

    friend bool operator==(const EntryMetadata&, const EntryMetadata&) = default;
};

// One node of the phone's file tree. Children are kept by name, so enumerations list them in a
// stable order; they are found by any text of a name, so that a lookup copies no name.
struct PhoneEntry {
    EntryKind kind = EntryKind::Directory;
    EntryMetadata metadata;
    ContentPtr content;                      // files and item files
    std::vector<std::u16string> targetNames; // links: the target, resolved from the root
    std::map<std::u16string, std::unique_ptr<PhoneEntry>, std::less<>> children;

    std::uint32_t size() const;
    std::uint32_t linkCount() const;
    std::u16string targetText() const;
};

} // namespace emulator
