#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace ui {

// Texts kept side by side in a few large blocks, named by a 32-bit position: a list's hundred thousand
// rows then cost a few allocations instead of one or more per text. A text never moves and stays until
// clear(). A text equal to one of the last few stored is not stored again: a column of "File Folder" holds
// that text once, whatever is stored between its rows' texts.
class TextArena {
public:
    // Whether a text is looked for among the last few stored: a text that is mostly met once (a name)
    // is not, and then takes no one else's place there either.
    enum class Reuse { recentTexts, never };

    // Where `text` starts (any position for an empty text, which takes no room). Throws std::bad_alloc,
    // or std::length_error when the positions run out (about 8 GiB of texts).
    std::uint32_t store(std::u16string_view text, Reuse reuse = Reuse::recentTexts);
    // The `length` units stored at `position`.
    std::u16string_view text(std::uint32_t position, std::uint32_t length) const noexcept
    {
        if (length == 0)
            return {};
        return {blocks_[position >> kOffsetBits].get() + (position & kOffsetMask), length};
    }
    // Units taken by the texts stored (a text stored once counts once).
    std::size_t units() const noexcept { return units_; }
    // Gives all the room back; every position is forgotten.
    void clear() noexcept;

private:
    static constexpr unsigned kOffsetBits = 20;
    static constexpr std::uint32_t kOffsetMask = (std::uint32_t{1} << kOffsetBits) - 1;
    static constexpr std::size_t kLargestBlock = std::size_t{1} << kOffsetBits;
    static constexpr std::size_t kSmallestBlock = 512;
    static constexpr std::size_t kLargestText = UINT32_MAX;
    static constexpr std::size_t kMaxBlocks = std::size_t{1} << (32 - kOffsetBits);

    struct Recent {
        std::uint32_t position = 0;
        std::uint32_t length = 0;
    };
    // Texts that look alike by their length and a few units share a set; of its two texts, the one used
    // less recently makes way. A text used every other time therefore stays.
    struct RecentSet {
        std::array<Recent, 2> texts{};
        std::uint8_t lastUsed = 0;
    };
    static constexpr std::size_t kRecentSets = 16;

    // A text that fills a block of its own, or the next block, larger than the last while they are small.
    void startBlock(std::size_t atLeast);
    std::uint32_t append(std::u16string_view text);
    static std::size_t recentSet(std::u16string_view text) noexcept;

    // By the high bits of a position.
    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    std::size_t used_ = 0;     // in the last block
    std::size_t capacity_ = 0; // of the last block
    std::size_t units_ = 0;
    std::array<RecentSet, kRecentSets> recent_{};
};

} // namespace ui
