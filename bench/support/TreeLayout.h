#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

enum class EntryType { directory, file, link };

// One entry of a generated tree: its path below the tree's root ("/"-separated, parents first).
struct TreeEntry {
    std::string path;
    EntryType type = EntryType::file;
    std::uint32_t size = 0;
    std::uint32_t modified = 0; // seconds since 1970
    std::string target;         // links: the path of a file of the same directory, relative to it
};

// How the entries of a generated tree are laid out.
enum class Layout {
    tree,           // directories of 20-60 files and 2-9 subdirectories, breadth first, a link in 50
    flatFiles,      // every entry a file of the root
    subdirectories, // every entry an empty directory of the root
};

// A tree of `count` entries, the same for the same layout, count, seed and file size limit. Names mix
// upper and lower case so that the phone's case-sensitive order differs from a case-blind one.
std::vector<TreeEntry> makeTree(Layout layout, std::size_t count, std::uint64_t seed, std::uint32_t maxFileSize);

} // namespace bench
