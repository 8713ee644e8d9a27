#include "platform/ui/SortedSiblings.h"

#include "platform/ui/TextNoCase.h"
#include "platform/ui/TreeItem.h"

#include <algorithm>
#include <iterator>
#include <vector>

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
// children in order with a copy of the first entry below each. No node is empty.
struct SortedSiblings::Node {
    bool leaf() const noexcept { return children.empty(); }

    Node* parent = nullptr;
    std::vector<Entry> entries;
    std::vector<std::unique_ptr<Node>> children;
    Node* prev = nullptr;
    Node* next = nullptr;
};

namespace {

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
template <class Entry, class After>
std::size_t firstWhere(const std::vector<Entry>& entries, std::size_t from, After after)
{
    // A node far from the last look-up is not in the cache: its lines are asked for together instead of
    // one after the other as the search reaches them.
    const char* const bytes = reinterpret_cast<const char*>(entries.data());
    const std::size_t size = entries.size() * sizeof(Entry);
    for (std::size_t line = 0; line < size; line += 64)
        __builtin_prefetch(bytes + line);
    std::size_t count = entries.size() - from;
    while (count > 0) {
        const std::size_t half = count / 2;
        if (after(entries[from + half])) {
            count = half;
        } else {
            from += half + 1;
            count -= half + 1;
        }
    }
    return from;
}

template <class Node>
std::size_t indexOf(const Node& parent, const Node* child) noexcept
{
    std::size_t index = 0;
    while (parent.children[index].get() != child)
        ++index;
    return index;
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
    while (!node->leaf())
        node = node->children.front().get();
    return {node, 0};
}

SortedSiblings::Place SortedSiblings::end() const noexcept
{
    const Node* node = root_.get();
    if (!node)
        return {};
    while (!node->leaf())
        node = node->children.back().get();
    return {node, node->entries.size()};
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
    while (!node->leaf())
        node = node->children[firstWhere(node->entries, 1, greater) - 1].get();
    return {node, firstWhere(node->entries, 0, greater)};
}

// As upperBound, for the first entry that is not less: the place may be at a leaf's end, in front of the
// next leaf's first entry.
SortedSiblings::Place SortedSiblings::lowerBound(const Probe& probe, std::size_t& comparisons) const
{
    const auto notLess = [&](const Entry& entry) { return compare(entry, probe, comparisons) >= 0; };
    const Node* node = root_.get();
    if (!node)
        return {};
    while (!node->leaf())
        node = node->children[firstWhere(node->entries, 1, notLess) - 1].get();
    return {node, firstWhere(node->entries, 0, notLess)};
}

SortedSiblings::Place SortedSiblings::find(const TreeItem& item, std::size_t& comparisons) const
{
    // Equal texts stand together: the item is among those from the first of them on.
    const Probe probe{item.text, item.sortKey, noCaseKey(item.text, 4)};
    const Place start = lowerBound(probe, comparisons);
    std::size_t offset = start.offset_;
    for (const Node* leaf = start.leaf_; leaf; leaf = leaf->next, offset = 0) {
        for (; offset < leaf->entries.size(); ++offset) {
            const Entry& entry = leaf->entries[offset];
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
        return place.leaf_->entries[place.offset_ - 1].item;
    return place.leaf_->prev ? place.leaf_->prev->entries.back().item : nullptr;
}

TreeItem* SortedSiblings::itemAt(const Place& place) const noexcept
{
    if (!place.leaf_)
        return nullptr;
    if (place.offset_ < place.leaf_->entries.size())
        return place.leaf_->entries[place.offset_].item;
    return place.leaf_->next ? place.leaf_->next->entries.front().item : nullptr;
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
        auto root = std::make_unique<Node>();
        root->entries.push_back(entry);
        root_ = std::move(root);
        return;
    }
    const Place at = place.leaf_ ? place : end();
    // The place was found in this index, which the caller may change.
    Node& leaf = const_cast<Node&>(*at.leaf_);
    leaf.entries.insert(leaf.entries.begin() + static_cast<std::ptrdiff_t>(at.offset_), entry);
    if (at.offset_ == 0)
        firstChanged(leaf);
    splitFull(leaf, shape);
}

void SortedSiblings::firstChanged(Node& node) noexcept
{
    for (Node* child = &node; child->parent; child = child->parent) {
        Node& parent = *child->parent;
        const std::size_t index = indexOf(parent, child);
        parent.entries[index] = child->entries.front();
        if (index != 0)
            return;
    }
}

// Splits `node` in halves while it holds more than its shape allows, and so on up. Whatever may fail
// (allocations) comes before anything changes: a node that could not be split stays whole and valid.
void SortedSiblings::splitFull(Node& full, const Shape& shape)
{
    const std::size_t leafLimit = std::max<std::size_t>(2, shape.leafEntries);
    const std::size_t innerLimit = std::max<std::size_t>(2, shape.innerChildren);
    for (Node* node = &full;;) {
        const std::size_t limit = node->leaf() ? leafLimit : innerLimit;
        const std::size_t size = node->entries.size();
        if (size <= limit)
            return;
        const std::size_t half = size / 2;
        auto upper = std::make_unique<Node>();
        upper->entries.reserve(limit + 1);
        upper->entries.assign(node->entries.begin() + static_cast<std::ptrdiff_t>(half), node->entries.end());
        if (!node->leaf())
            upper->children.reserve(limit + 1);
        std::unique_ptr<Node> newRoot;
        if (node->parent) {
            node->parent->entries.reserve(node->parent->entries.size() + 1);
            node->parent->children.reserve(node->parent->children.size() + 1);
        } else {
            newRoot = std::make_unique<Node>();
            newRoot->entries.reserve(2);
            newRoot->children.reserve(2);
        }

        node->entries.erase(node->entries.begin() + static_cast<std::ptrdiff_t>(half), node->entries.end());
        if (node->leaf()) {
            upper->prev = node;
            upper->next = node->next;
            if (node->next)
                node->next->prev = upper.get();
            node->next = upper.get();
        } else {
            const auto moved = node->children.begin() + static_cast<std::ptrdiff_t>(half);
            for (auto child = moved; child != node->children.end(); ++child) {
                (*child)->parent = upper.get();
                upper->children.push_back(std::move(*child));
            }
            node->children.erase(moved, node->children.end());
        }
        Node* const upperNode = upper.get();
        if (newRoot) {
            newRoot->entries.push_back(node->entries.front());
            newRoot->entries.push_back(upperNode->entries.front());
            node->parent = upperNode->parent = newRoot.get();
            newRoot->children.push_back(std::move(root_));
            newRoot->children.push_back(std::move(upper));
            root_ = std::move(newRoot);
            return;
        }
        Node& parent = *node->parent;
        const auto at = static_cast<std::ptrdiff_t>(indexOf(parent, node)) + 1;
        upperNode->parent = &parent;
        parent.entries.insert(parent.entries.begin() + at, upperNode->entries.front());
        parent.children.insert(parent.children.begin() + at, std::move(upper));
        node = &parent;
    }
}

void SortedSiblings::remove(const TreeItem& item, std::size_t& comparisons)
{
    const Place at = find(item, comparisons);
    if (!at.leaf_)
        return;
    Node& leaf = const_cast<Node&>(*at.leaf_);
    leaf.entries.erase(leaf.entries.begin() + static_cast<std::ptrdiff_t>(at.offset_));
    if (leaf.entries.empty())
        removeEmpty(leaf);
    else if (at.offset_ == 0)
        firstChanged(leaf);
}

void SortedSiblings::removeEmpty(Node& empty) noexcept
{
    Node* node = &empty;
    if (node->prev)
        node->prev->next = node->next;
    if (node->next)
        node->next->prev = node->prev;
    for (;;) {
        Node* const parent = node->parent;
        if (!parent) {
            root_.reset();
            return;
        }
        const auto at = static_cast<std::ptrdiff_t>(indexOf(*parent, node));
        parent->entries.erase(parent->entries.begin() + at);
        parent->children.erase(parent->children.begin() + at);
        if (!parent->children.empty()) {
            if (at == 0)
                firstChanged(*parent);
            break;
        }
        node = parent;
    }
    // A root with one child gives way to it.
    while (!root_->leaf() && root_->children.size() == 1) {
        std::unique_ptr<Node> child = std::move(root_->children.front());
        child->parent = nullptr;
        root_ = std::move(child);
    }
}

} // namespace ui
