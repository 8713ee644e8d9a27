#pragma once

#include "FileContent.h"
#include "NameList.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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

// Names in the order of their UTF-16 code units, as std::less orders them, compared several units at a
// time; any text of a name finds it, so that a lookup copies no name.
struct NameOrder {
    using is_transparent = void;
    bool operator()(std::u16string_view left, std::u16string_view right) const
    {
        const std::size_t common = std::min(left.size(), right.size());
        std::size_t at = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // The first unit that differs is the lowest differing one of four, read as one word.
            for (; at + 4 <= common; at += 4) {
                std::uint64_t a = 0;
                std::uint64_t b = 0;
                std::memcpy(&a, left.data() + at, sizeof a);
                std::memcpy(&b, right.data() + at, sizeof b);
                if (a != b) {
                    at += static_cast<std::size_t>(std::countr_zero(a ^ b)) / 16;
                    return left[at] < right[at];
                }
            }
        }
        for (; at < common; ++at)
            if (left[at] != right[at])
                return left[at] < right[at];
        return left.size() < right.size();
    }
};

// One node of the phone's file tree. Children are kept by name, so enumerations list them in a
// stable order; each lives in its map node, so a mounted phone's entry is one block with its name's,
// made and freed once. An entry keeps its place from its insertion until it leaves the tree.
struct PhoneEntry {
    using Children = std::map<std::u16string, PhoneEntry, NameOrder>;

    EntryKind kind = EntryKind::Directory;
    EntryMetadata metadata;
    std::vector<std::u16string> targetNames; // links: the target, resolved from the root
    Children children;
    // How many of the children are directories and links, kept by the tree as children come and go (an
    // entry never changes between these kinds in place): listings of kinds a directory has none of skip
    // its children.
    std::uint32_t directoryChildren = 0;
    std::uint32_t linkChildren = 0;

    // A new child, counted; where it now lives (null when the name was taken: nothing changes then).
    PhoneEntry* adopt(std::u16string name, PhoneEntry child);
    // The child `position` goes, and everything below it.
    void release(Children::iterator position);

    // Files and item files: their bytes. A content's size never changes, so the entry keeps it too and
    // answers its size without reaching the content.
    const ContentPtr& content() const noexcept { return content_; }
    void setContent(ContentPtr content);

    std::uint32_t size() const;
    std::uint32_t linkCount() const;
    std::u16string targetText() const;

private:
    ContentPtr content_;
    std::uint32_t contentSize_ = 0;
};

} // namespace emulator
