#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace ui {

struct TreeItem;

// The children of one tree item in their order by text without regard to case (TextNoCase), equal texts
// in sibling order, while the children stand in that order: a sorted insertion looks its place up here
// instead of walking the siblings.
//
// The entries are numeric keys of the texts' first eight folded units with the item, in a tree of nodes of
// a bounded size: a look-up is a few binary searches over contiguous numbers (a text is read only when
// eight units tie), an insertion moves at most one node's entries, and a full node splits in two with its
// parent taking one entry more, so neither depends on the number of siblings beyond the tree's height.
// Each node is one block with its entries (and children) in it: a step down costs one fetch from memory,
// not three. A look-up tries the leaf of the last insertion first. Emptied nodes go; others are not
// merged. A lone leaf starts small and grows, so that a few children cost a few entries' room.
class SortedSiblings {
public:
    // How many entries a leaf, and how many children an inner node, holds before it splits (at least 2).
    // Small nodes let a test reach a deep tree with a few items.
    struct Shape {
        std::uint16_t leafEntries = 64;
        std::uint16_t innerChildren = 32;
    };

private:
    struct Node;
    struct NodeFree {
        void operator()(Node* node) const noexcept;
    };
    using NodePtr = std::unique_ptr<Node, NodeFree>;

public:
    // A place between two entries (or at an end), valid until the next change.
    class Place {
    public:
        Place() = default;

    private:
        friend class SortedSiblings;
        Place(const Node* leaf, std::size_t offset) noexcept : leaf_(leaf), offset_(offset) {}
        const Node* leaf_ = nullptr; // null: the index is empty, or nothing was found
        std::size_t offset_ = 0;
    };

    SortedSiblings() noexcept;
    SortedSiblings(SortedSiblings&& other) noexcept;
    SortedSiblings& operator=(SortedSiblings&& other) noexcept;
    ~SortedSiblings();

    bool empty() const noexcept { return !root_; }
    void clear() noexcept;

    // Each of the following adds the comparisons of texts it made to `comparisons`; `key` is
    // noCaseKey(text).

    // In front of the first entry whose text is greater than `text`, or at the end: where a sorted
    // insertion goes.
    Place upperBound(std::u16string_view text, std::uint64_t key, std::size_t& comparisons) const;
    Place begin() const noexcept;
    Place end() const noexcept;
    // The item whose entry stands in front of `place`; null at the start.
    TreeItem* itemBefore(const Place& place) const noexcept;
    // The item whose entry stands at `place`; null at the end.
    TreeItem* itemAt(const Place& place) const noexcept;

    // Takes in `item` at `place`, found in this index with nothing changed since; the item is linked, or
    // is about to be, between the siblings of the entries on either side.
    void insert(const Place& place, TreeItem& item, const Shape& shape);
    // Takes in `item`, which has just been linked in its place among the siblings (in front of its `next`,
    // or last) without breaking their order.
    void add(TreeItem& item, const Shape& shape, std::size_t& comparisons);
    // Takes `item` out; nothing when it is not here.
    void remove(const TreeItem& item, std::size_t& comparisons);

private:
    struct Entry;
    struct Probe;

    Place upperBound(const Probe& probe, std::size_t& comparisons) const;
    Place lowerBound(const Probe& probe, std::size_t& comparisons) const;
    // The entry of `item`; a null place when it is not here.
    Place find(const TreeItem& item, std::size_t& comparisons) const;
    // After the first entry below `node` changed: its ancestors' copies of it follow.
    static void firstChanged(Node& node) noexcept;
    // The root leaf, with room for one entry more; `at` follows it.
    void growRoot(Place& at, const Shape& shape);
    void splitFull(Node& node, const Shape& shape);
    // Takes out an emptied node, and every ancestor it leaves empty.
    void removeEmpty(Node& node) noexcept;

    NodePtr root_;
};

} // namespace ui
