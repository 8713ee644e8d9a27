#include "platform/ui/SortedSiblings.h"

#include "platform/ui/TextNoCase.h"
#include "platform/ui/TreeItem.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace ui {

struct SortedSiblings::Entry {
    std::uint64_t first;  // noCaseKey(text)
    std::uint64_t second; // noCaseKey(text, 4)
    TreeItem* item;
};

struct SortedSiblings::Probe {
    std::u16string_view text;
    std::uint64_t first;
    std::uint64_t second;
};

// A leaf holds entries in order and is linked to the leaves on either side; an inner node holds its
// children in order with a copy of the first entry below each, and owns them. No node is empty.
// The entries (and an inner node's children) follow the node in its block, room for `capacity` of each.
struct SortedSiblings::Node {
    Node(bool isLeaf, std::uint32_t room) noexcept : capacity(room), leaf(isLeaf) {}

    Entry* entries() noexcept { return reinterpret_cast<Entry*>(this + 1); }
    const Entry* entries() const noexcept { return reinterpret_cast<const Entry*>(this + 1); }
    Node** children() noexcept { return reinterpret_cast<Node**>(entries() + capacity); }
    Node* const* children() const noexcept { return reinterpret_cast<Node* const*>(entries() + capacity); }
    const Entry& front() const noexcept { return entries()[0]; }

    // Room for `room` entries (and children); the block goes with NodeFree.
    static NodePtr make(bool isLeaf, std::uint32_t room)
    {
        static_assert(sizeof(Node) % alignof(Entry) == 0 && sizeof(Entry) % alignof(Node*) == 0);
        const std::size_t bytes = sizeof(Node) + room * sizeof(Entry) + (isLeaf ? 0 : room * sizeof(Node*));
        return NodePtr(new (::operator new(bytes)) Node(isLeaf, room));
    }

    Node* parent = nullptr;
    Node* prev = nullptr;
    Node* next = nullptr;
    // Kept in the root: the leaf of the last insertion. Names often come in an order close to the sorted
    // one, so the next place is often in that leaf, which is then looked at first.
    const Node* lastLeaf = nullptr;
    std::uint32_t count = 0;
    std::uint32_t capacity;
    bool leaf;
};

// Children go first: no recursion deeper than the tree's height.
void SortedSiblings::NodeFree::operator()(Node* node) const noexcept
{
    if (!node->leaf) {
        for (std::uint32_t i = 0; i < node->count; ++i)
            (*this)(node->children()[i]);
    }
    node->~Node();
    ::operator delete(node);
}

namespace {

// A root leaf starts this small and doubles; the nodes made by splits have their full room at once.
constexpr std::uint32_t kFirstRoom = 4;

template <class Entry, class Probe>
int compare(const Entry& entry, const Probe& probe, std::size_t& comparisons) noexcept
{
    ++comparisons;
    if (entry.first != probe.first)
        return entry.first < probe.first ? -1 : 1;
    if (entry.second != probe.second)
        return entry.second < probe.second ? -1 : 1;
    return compareNoCase(entry.item->text, probe.text);
}

// The first entry from `from` on for which `after(entry)` holds, where it holds for a tail of the range.
template <class Node, class After>
std::size_t firstWhere(const Node& node, std::size_t from, After after)
{
    // A node far from the last look-up is not in the cache: its lines are asked for together instead of
    // one after the other as the search reaches them.
    const char* const bytes = reinterpret_cast<const char*>(&node);
    const std::size_t size = static_cast<std::size_t>(reinterpret_cast<const char*>(node.entries() + node.count) - bytes);
    for (std::size_t line = 64; line < size; line += 64)
        __builtin_prefetch(bytes + line);
    const auto* entries = node.entries();
    std::size_t count = node.count - from;
    while (count > 0) {
        const std::size_t half = count / 2;
        const bool later = !after(entries[from + half]);
        from = later ? from + half + 1 : from;
        count = later ? count - half - 1 : half;
    }
    return from;
}

template <class Node>
std::size_t indexOf(const Node& parent, const Node* child) noexcept
{
    std::size_t index = 0;
    while (parent.children()[index] != child)
        ++index;
    return index;
}

std::uint32_t leafRoom(const SortedSiblings::Shape& shape)
{
    return std::max<std::uint32_t>(2, shape.leafEntries) + 1;
}

std::uint32_t innerRoom(const SortedSiblings::Shape& shape)
{
    return std::max<std::uint32_t>(2, shape.innerChildren) + 1;
}

} // namespace

SortedSiblings::SortedSiblings() noexcept = default;
SortedSiblings::SortedSiblings(SortedSiblings&& other) noexcept = default;
SortedSiblings& SortedSiblings::operator=(SortedSiblings&& other) noexcept = default;
SortedSiblings::~SortedSiblings() = default;

void SortedSiblings::clear() noexcept { root_.reset(); }

SortedSiblings::Place SortedSiblings::begin() const noexcept
{
    const Node* node = root_.get();
    if (!node)
        return {};
    while (!node->leaf)
        node = node->children()[0];
    return {node, 0};
}

SortedSiblings::Place SortedSiblings::end() const noexcept
{
    const Node* node = root_.get();
    if (!node)
        return {};
    while (!node->leaf)
        node = node->children()[node->count - 1];
    return {node, node->count};
}

SortedSiblings::Place SortedSiblings::upperBound(std::u16string_view text, std::uint64_t key,
                                                 std::size_t& comparisons) const
{
    return upperBound(Probe{text, key, noCaseKey(text, 4)}, comparisons);
}

// Below each inner node: the last child whose first entry is not greater (the first child when all are).
// Every entry in front of that child's is not greater either, and the next child's first is greater, so
// the place is in that child, at its end at the latest.
SortedSiblings::Place SortedSiblings::upperBound(const Probe& probe, std::size_t& comparisons) const
{
    const auto greater = [&](const Entry& entry) { return compare(entry, probe, comparisons) > 0; };
    const Node* node = root_.get();
    if (!node)
        return {};
    if (const Node* leaf = node->lastLeaf) {
        if (!greater(leaf->front()) && (!leaf->next || greater(leaf->next->front())))
            return {leaf, firstWhere(*leaf, 1, greater)};
    }
    while (!node->leaf)
        node = node->children()[firstWhere(*node, 1, greater) - 1];
    return {node, firstWhere(*node, 0, greater)};
}

// As upperBound, for the first entry that is not less: the place may be at a leaf's end, in front of the
// next leaf's first entry.
SortedSiblings::Place SortedSiblings::lowerBound(const Probe& probe, std::size_t& comparisons) const
{
    const auto notLess = [&](const Entry& entry) { return compare(entry, probe, comparisons) >= 0; };
    const Node* node = root_.get();
    if (!node)
        return {};
    while (!node->leaf)
        node = node->children()[firstWhere(*node, 1, notLess) - 1];
    return {node, firstWhere(*node, 0, notLess)};
}

SortedSiblings::Place SortedSiblings::find(const TreeItem& item, std::size_t& comparisons) const
{
    // Equal texts stand together: the item is among those from the first of them on.
    const Probe probe{item.text, item.sortKey, noCaseKey(item.text, 4)};
    const Place start = lowerBound(probe, comparisons);
    std::size_t offset = start.offset_;
    for (const Node* leaf = start.leaf_; leaf; leaf = leaf->next, offset = 0) {
        for (; offset < leaf->count; ++offset) {
            const Entry& entry = leaf->entries()[offset];
            if (entry.item == &item)
                return {leaf, offset};
            if (compare(entry, probe, comparisons) != 0)
                return {};
        }
    }
    return {};
}

TreeItem* SortedSiblings::itemBefore(const Place& place) const noexcept
{
    if (!place.leaf_)
        return nullptr;
    if (place.offset_ > 0)
        return place.leaf_->entries()[place.offset_ - 1].item;
    const Node* prev = place.leaf_->prev;
    return prev ? prev->entries()[prev->count - 1].item : nullptr;
}

TreeItem* SortedSiblings::itemAt(const Place& place) const noexcept
{
    if (!place.leaf_)
        return nullptr;
    if (place.offset_ < place.leaf_->count)
        return place.leaf_->entries()[place.offset_].item;
    return place.leaf_->next ? place.leaf_->next->front().item : nullptr;
}

void SortedSiblings::add(TreeItem& item, const Shape& shape, std::size_t& comparisons)
{
    // The entries stand in the siblings' order: the first and the last child need no search. Otherwise
    // the item goes in front of the next sibling's entry when that has the same text, so that equal texts
    // keep the siblings' order, and else behind every text that is not greater.
    if (!item.prev || !item.next) {
        insert(item.prev ? end() : begin(), item, shape);
        return;
    }
    const TreeItem& next = *item.next;
    bool nextIsEqual = false;
    if (next.sortKey == item.sortKey) {
        ++comparisons;
        nextIsEqual = compareNoCase(next.text, item.text) == 0;
    }
    const Place at = nextIsEqual ? find(next, comparisons)
                                 : upperBound(Probe{item.text, item.sortKey, noCaseKey(item.text, 4)}, comparisons);
    insert(at, item, shape);
}

void SortedSiblings::insert(const Place& place, TreeItem& item, const Shape& shape)
{
    const Entry entry{item.sortKey, noCaseKey(item.text, 4), &item};
    if (!root_) {
        NodePtr root = Node::make(true, std::min(kFirstRoom, leafRoom(shape)));
        root->entries()[0] = entry;
        root->count = 1;
        root_ = std::move(root);
        return;
    }
    Place at = place.leaf_ ? place : end();
    // Only a root leaf is ever full: any other node has room for one entry more than its shape allows.
    // (The tree control drops an index whose change failed.)
    if (at.leaf_->count == at.leaf_->capacity)
        growRoot(at, shape);
    // The place was found in this index, which the caller may change.
    Node& leaf = const_cast<Node&>(*at.leaf_);
    Entry* const entries = leaf.entries();
    std::memmove(entries + at.offset_ + 1, entries + at.offset_, (leaf.count - at.offset_) * sizeof(Entry));
    entries[at.offset_] = entry;
    ++leaf.count;
    if (at.offset_ == 0)
        firstChanged(leaf);
    if (!root_->leaf)
        root_->lastLeaf = &leaf;
    splitFull(leaf, shape);
}

void SortedSiblings::growRoot(Place& at, const Shape& shape)
{
    const Node& old = *root_;
    NodePtr grown = Node::make(true, std::min(old.capacity * 2, std::max(old.capacity + 1, leafRoom(shape))));
    std::memcpy(grown->entries(), old.entries(), old.count * sizeof(Entry));
    grown->count = old.count;
    root_ = std::move(grown);
    at = {root_.get(), at.offset_};
}

void SortedSiblings::firstChanged(Node& node) noexcept
{
    for (Node* child = &node; child->parent; child = child->parent) {
        Node& parent = *child->parent;
        const std::size_t index = indexOf(parent, child);
        parent.entries()[index] = child->front();
        if (index != 0)
            return;
    }
}

// Splits `node` in halves while it holds more than its shape allows, and so on up. Whatever may fail
// (allocations) comes before anything changes: a node that could not be split stays whole and valid.
void SortedSiblings::splitFull(Node& full, const Shape& shape)
{
    for (Node* node = &full;;) {
        const std::uint32_t room = node->leaf ? leafRoom(shape) : innerRoom(shape);
        if (node->count < room)
            return;
        NodePtr upper = Node::make(node->leaf, room);
        NodePtr newRoot = node->parent ? nullptr : Node::make(false, innerRoom(shape));

        const std::uint32_t half = node->count / 2;
        upper->count = node->count - half;
        std::memcpy(upper->entries(), node->entries() + half, upper->count * sizeof(Entry));
        if (node->leaf) {
            upper->prev = node;
            upper->next = node->next;
            if (node->next)
                node->next->prev = upper.get();
            node->next = upper.get();
        } else {
            std::memcpy(upper->children(), node->children() + half, upper->count * sizeof(Node*));
            for (std::uint32_t i = 0; i < upper->count; ++i)
                upper->children()[i]->parent = upper.get();
        }
        node->count = half;

        if (newRoot) {
            newRoot->entries()[0] = node->front();
            newRoot->entries()[1] = upper->front();
            newRoot->children()[0] = root_.release();
            newRoot->children()[1] = upper.get();
            newRoot->count = 2;
            newRoot->lastLeaf = std::exchange(node->lastLeaf, nullptr);
            node->parent = upper->parent = newRoot.get();
            upper.release(); // owned by the new root
            root_ = std::move(newRoot);
            return;
        }
        Node& parent = *node->parent;
        const std::size_t at = indexOf(parent, node) + 1;
        const std::size_t after = parent.count - at;
        std::memmove(parent.entries() + at + 1, parent.entries() + at, after * sizeof(Entry));
        std::memmove(parent.children() + at + 1, parent.children() + at, after * sizeof(Node*));
        parent.entries()[at] = upper->front();
        upper->parent = &parent;
        parent.children()[at] = upper.release(); // owned by the parent
        ++parent.count;
        node = &parent;
    }
}

void SortedSiblings::remove(const TreeItem& item, std::size_t& comparisons)
{
    const Place at = find(item, comparisons);
    if (!at.leaf_)
        return;
    // The leaf may go.
    root_->lastLeaf = nullptr;
    Node& leaf = const_cast<Node&>(*at.leaf_);
    Entry* const entries = leaf.entries();
    std::memmove(entries + at.offset_, entries + at.offset_ + 1, (leaf.count - at.offset_ - 1) * sizeof(Entry));
    --leaf.count;
    if (leaf.count == 0)
        removeEmpty(leaf);
    else if (at.offset_ == 0)
        firstChanged(leaf);
}

void SortedSiblings::removeEmpty(Node& empty) noexcept
{
    if (empty.prev)
        empty.prev->next = empty.next;
    if (empty.next)
        empty.next->prev = empty.prev;
    for (Node* node = &empty;;) {
        Node* const parent = node->parent;
        if (!parent) {
            root_.reset();
            return;
        }
        const std::size_t at = indexOf(*parent, node);
        const std::size_t after = parent->count - at - 1;
        std::memmove(parent->entries() + at, parent->entries() + at + 1, after * sizeof(Entry));
        std::memmove(parent->children() + at, parent->children() + at + 1, after * sizeof(Node*));
        --parent->count;
        NodeFree{}(node); // empty: it owns nothing more
        if (parent->count > 0) {
            if (at == 0)
                firstChanged(*parent);
            break;
        }
        node = parent;
    }
    // A root with one child gives way to it.
    while (!root_->leaf && root_->count == 1) {
        NodePtr child(root_->children()[0]);
        root_->count = 0;
        child->parent = nullptr;
        child->lastLeaf = nullptr;
        root_ = std::move(child);
    }
}

} // namespace ui
