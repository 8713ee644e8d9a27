#include "platform/ui/TextArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using ui::TextArena;

std::u16string textOf(std::size_t length, char16_t first)
{
    std::u16string text(length, u'x');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char16_t>(first + i % 26);
    return text;
}

// Texts of every length around the blocks' sizes (the first block holds 512 units, the largest 2^20; a
// longer text has a block of its own), between short ones: each reads back as it was stored.
TEST(TextArena, EveryTextReadsBackAsStored)
{
    const std::size_t lengths[] = {0, 1, 7, 500, 511, 512, 513, 1, 2000, 4096, 100'000, (1u << 20) - 1, 1u << 20,
                                   (1u << 20) + 1, 3, 0, 700'000, 700'000, 12};
    TextArena arena;
    std::vector<std::pair<std::uint32_t, std::u16string>> stored;
    char16_t first = u'a';
    for (const std::size_t length : lengths) {
        for (const std::u16string& text : {textOf(length, first), textOf(5, u'A')}) {
            stored.emplace_back(arena.store(text), text);
            first = first == u'z' ? u'a' : static_cast<char16_t>(first + 1);
        }
    }
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const auto& [position, text] = stored[i];
        ASSERT_EQ(arena.text(position, static_cast<std::uint32_t>(text.size())), text) << "text " << i;
    }
}

// A text equal to one stored a little earlier takes no more room; texts that differ only late, or by
// their length, are stored each.
TEST(TextArena, RepeatedTextsAreStoredOnce)
{
    TextArena arena;
    std::size_t units = 0;
    std::uint32_t folder = 0;
    for (int row = 0; row < 1000; ++row) {
        const std::u16string name = u"name-" + std::u16string(1, static_cast<char16_t>(u'a' + row % 26)) +
                                    std::u16string(static_cast<std::size_t>(row / 26), u'z');
        arena.store(name);
        units += name.size();
        const std::uint32_t position = arena.store(u"File Folder");
        if (row == 0) {
            folder = position;
            units += 11;
        }
        EXPECT_EQ(position, folder) << row;
    }
    EXPECT_EQ(arena.units(), units);
    // Different at the end, in the middle, at the start.
    for (const std::u16string_view text :
         {u"File Folder.", u"File Folde", u"File Foldex", u"File Fxlder", u"file Folder"})
        EXPECT_NE(arena.store(text), folder) << std::u16string(text).size();
    EXPECT_EQ(arena.units(), units + 12 + 10 + 11 + 11 + 11);
    EXPECT_EQ(arena.text(arena.store(u"File Folder"), 11), u"File Folder");
}

TEST(TextArena, ClearGivesBackAllRoom)
{
    TextArena arena;
    arena.store(textOf(3000, u'a'));
    arena.store(u"File");
    arena.clear();
    EXPECT_EQ(arena.units(), 0u);
    // Nothing stored before is shared after.
    const std::uint32_t position = arena.store(u"File");
    EXPECT_EQ(arena.units(), 4u);
    EXPECT_EQ(arena.text(position, 4), u"File");
    EXPECT_EQ(arena.text(position, 0), u"");
}

} // namespace
