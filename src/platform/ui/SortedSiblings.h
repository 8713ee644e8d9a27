#pragma once

#include <cstddef>
#include <cstdint>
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
    void clear() noexcept { blocks_.clear(); }

    // Each of the following adds the comparisons of texts it made to `comparisons`.

    // The last child whose text is not greater than `text`: the one a sorted insertion goes behind. Null
    // when every child is greater, or there is none.
    TreeItem* lastNotGreater(std::u16string_view text, std::uint64_t key, std::size_t& comparisons) const;

    // Takes in `item`, which has just been linked in its place among the siblings (in front of its `next`,
    // or last) without breaking their order.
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

    std::vector<Block> blocks_; // never an empty block
};

} // namespace ui
