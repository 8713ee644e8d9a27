#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ui {

struct TreeItem;

// The children of one tree item in their order by text without regard to case (TextNoCase), equal texts
// in sibling order, while the children stand in that order: a sorted insertion looks its place up here
// instead of walking the siblings. The children are kept in short sorted blocks of their keys, so a
// look-up is a binary search over contiguous numbers and an insertion moves at most one block's entries.
class SortedSiblings {
public:
    bool empty() const noexcept { return blocks_.empty(); }
    void clear() noexcept
    {
        blocks_.clear();
        lasts_.clear();
        lastPlace_.reset();
    }

    // Each of the following adds the comparisons of texts it made to `comparisons`.

    // The last child whose text is not greater than `text`: the one a sorted insertion goes behind. Null
    // when every child is greater, or there is none.
    TreeItem* lastNotGreater(std::u16string_view text, std::uint64_t key, std::size_t& comparisons) const;

    // Takes in `item`, which has just been linked in its place among the siblings (in front of its `next`,
    // or last) without breaking their order. An item linked behind the child that lastNotGreater has just
    // answered takes the place that look-up found, without a second search.
    void add(TreeItem& item, std::size_t& comparisons);
    // Takes `item` out; nothing when it is not here.
    void remove(const TreeItem& item, std::size_t& comparisons);

private:
    struct Entry {
        std::uint64_t key;
        TreeItem* item;
    };
    using Block = std::vector<Entry>;
    struct Position {
        std::size_t block;
        std::size_t offset;
    };

    // A block holds at most this many entries; a full one is split in two.
    static constexpr std::size_t kBlockSize = 256;

    // The first entry whose text is greater than `text` (upper) or not less (lower); the end when none.
    Position upperBound(std::u16string_view text, std::uint64_t key, std::size_t& comparisons) const;
    Position lowerBound(std::u16string_view text, std::uint64_t key, std::size_t& comparisons) const;
    // The entry of `item`, or the end.
    Position find(const TreeItem& item, std::size_t& comparisons) const;
    Position end() const noexcept;
    void insert(Position at, Entry entry);
    // The entry in front of `at`, null at the start.
    const Entry* entryBefore(Position at) const noexcept;

    std::vector<Block> blocks_; // never an empty block
    // The last entry of each block, side by side: finding the block reads one array, not every block.
    std::vector<Entry> lasts_;
    // Where the last lastNotGreater found the first greater entry; forgotten at every change.
    mutable std::optional<Position> lastPlace_;
};

} // namespace ui
