/*
 * Generates a list of entries from a seeded random generator, without touching a disk. The two
 * flat layouts add entries to the root until the count is reached; the tree layout takes
 * directories from a queue, fills each with files and links, and queues its new subdirectories.
 * All names, sizes and times come from one generator, so adding, removing or reordering a draw
 * changes everything after it.
 */
#include "bench/support/TreeLayout.h"

#include <deque>
#include <random>

namespace bench {
namespace {

// A name of mixed-case letters, made unique by the entry's number.
std::string entryName(std::mt19937_64& random, std::size_t number, const char* suffix)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string name;
    // From 3 to 10 letters.
    const std::size_t length = 3 + random() % 8;
    for (std::size_t i = 0; i < length; ++i)
        name += letters[random() % 52];
    return name + '-' + std::to_string(number) + suffix;
}

std::uint32_t modifiedTime(std::mt19937_64& random)
{
    // From 1,000,000,000 to 1,699,999,999.
    return 1'000'000'000u + static_cast<std::uint32_t>(random() % 700'000'000u);
}

std::string below(const std::string& directory, const std::string& name)
{
    return directory.empty() ? name : directory + '/' + name;
}

} // namespace

std::vector<TreeEntry> makeTree(Layout layout, std::size_t count, std::uint64_t seed, std::uint32_t maxFileSize)
{
    std::mt19937_64 random(seed);
    std::vector<TreeEntry> entries;
    entries.reserve(count);
    // The entry's number is the list's size before the insertion. Braces evaluate their parts left
    // to right, so the name is drawn before the time. A limit of 0 draws no size at all.
    const auto addFile = [&](const std::string& directory) {
        const std::uint32_t size = maxFileSize ? static_cast<std::uint32_t>(random() % (maxFileSize + 1)) : 0;
        entries.push_back({below(directory, entryName(random, entries.size(), ".dat")), EntryType::file, size,
                           modifiedTime(random), {}});
    };
    const auto addDirectory = [&](const std::string& directory) {
        entries.push_back({below(directory, entryName(random, entries.size(), "")), EntryType::directory, 0,
                           modifiedTime(random), {}});
        return entries.back().path;
    };

    if (layout == Layout::flatFiles) {
        while (entries.size() < count)
            addFile("");
        return entries;
    }
    if (layout == Layout::subdirectories) {
        while (entries.size() < count)
            addDirectory("");
        return entries;
    }

    // The empty string is the root. Taking from the front and adding at the back gives the
    // breadth-first order and keeps parents ahead of their children.
    std::deque<std::string> directories{""};
    while (entries.size() < count && !directories.empty()) {
        const std::string directory = directories.front();
        directories.pop_front();
        const std::size_t files = 20 + random() % 41;
        std::string lastFile;
        // The count is tested before each addition, so the tree may stop in the middle of a
        // directory and leave queued ones empty.
        for (std::size_t i = 0; i < files && entries.size() < count; ++i) {
            addFile(directory);
            // Drops the directory and its slash: in "ab-1", the path "ab-1/Cd-7.dat" leaves
            // "Cd-7.dat".
            lastFile = entries.back().path.substr(directory.empty() ? 0 : directory.size() + 1);
            // The link points to the file just added, so its target already exists in the list.
            if (random() % 50 == 0 && entries.size() < count)
                entries.push_back({below(directory, entryName(random, entries.size(), ".lnk")), EntryType::link, 0,
                                   modifiedTime(random), lastFile});
        }
        const std::size_t subdirectories = 2 + random() % 8;
        for (std::size_t i = 0; i < subdirectories && entries.size() < count; ++i)
            directories.push_back(addDirectory(directory));
    }
    return entries;
}

} // namespace bench
