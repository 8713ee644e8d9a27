/*
 * Moves a list of files under one new top-level directory by prefixing each path, with the
 * directory's own entry put first.
 */
#include "bench/BigDirectory.h"

namespace bench {

std::vector<TreeEntry> inBigDirectory(const std::vector<TreeEntry>& files)
{
    std::vector<TreeEntry> entries{{"big", EntryType::directory, 0, 1'600'000'000, {}}};
    entries.reserve(files.size() + 1);
    for (const TreeEntry& file : files)
        entries.push_back({"big/" + file.path, file.type, file.size, file.modified, {}});
    return entries;
}

} // namespace bench
