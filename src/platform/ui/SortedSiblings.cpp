#include "platform/ui/SortedSiblings.h"

#include "platform/ui/TextNoCase.h"
#include "platform/ui/TreeItem.h"

#include <algorithm>
#include <iterator>

namespace ui {
namespace {

// The order of an entry's text against `text`.
template <class Entry>
int compare(const Entry& entry, std::u16string_view text, std::uint64_t key, std::size_t& comparisons) noexcept
{
    ++comparisons;
    if (entry.key != key)
        return entry.key < key ? -1 : 1;
    return compareNoCase(entry.item->text, text);
}

} // namespace

SortedSiblings::Position SortedSiblings::end() const noexcept
{
    return blocks_.empty() ? Position{0, 0} : Position{blocks_.size() - 1, blocks_.back().size()};
}

SortedSiblings::Position SortedSiblings::upperBound(std::u16string_view text, std::uint64_t key, std::size_t& comparisons) const
{
    const auto greater = [&](const Entry& entry) { return compare(entry, text, key, comparisons) > 0; };
    const auto block = std::partition_point(blocks_.begin(), blocks_.end(),
        [&](const Block& candidate) { return !greater(candidate.back()); });
    if (block == blocks_.end())
        return end();
    const auto entry = std::partition_point(block->begin(), block->end(),
        [&](const Entry& candidate) { return !greater(candidate); });
    return {static_cast<std::size_t>(block - blocks_.begin()), static_cast<std::size_t>(entry - block->begin())};
}

SortedSiblings::Position SortedSiblings::lowerBound(std::u16string_view text, std::uint64_t key, std::size_t& comparisons) const
{
    const auto less = [&](const Entry& entry) { return compare(entry, text, key, comparisons) < 0; };
    const auto block = std::partition_point(blocks_.begin(), blocks_.end(),
        [&](const Block& candidate) { return less(candidate.back()); });
    if (block == blocks_.end())
        return end();
    const auto entry = std::partition_point(block->begin(), block->end(), less);
    return {static_cast<std::size_t>(block - blocks_.begin()), static_cast<std::size_t>(entry - block->begin())};
}

SortedSiblings::Position SortedSiblings::find(const TreeItem& item, std::size_t& comparisons) const
{
    // Equal texts stand together: the item is among those from the first of them on.
    Position at = lowerBound(item.text, item.sortKey, comparisons);
    while (at.block < blocks_.size()) {
        const Block& block = blocks_[at.block];
        for (; at.offset < block.size(); ++at.offset) {
            if (block[at.offset].item == &item)
                return at;
            if (compare(block[at.offset], item.text, item.sortKey, comparisons) != 0)
                return end();
        }
        ++at.block;
        at.offset = 0;
    }
    return end();
}

TreeItem* SortedSiblings::lastNotGreater(std::u16string_view text, std::uint64_t key, std::size_t& comparisons) const
{
    const Position at = upperBound(text, key, comparisons);
    if (at.offset > 0)
        return blocks_[at.block][at.offset - 1].item;
    return at.block > 0 ? blocks_[at.block - 1].back().item : nullptr;
}

void SortedSiblings::add(TreeItem& item, std::size_t& comparisons)
{
    // The entries stand in the siblings' order: the first and the last child need no search. Otherwise
    // the item goes in front of the next sibling's entry when that has the same text, so that equal texts
    // keep the siblings' order, and else behind every text that is not greater.
    if (!item.prev || !item.next) {
        insert(item.prev ? end() : Position{0, 0}, {item.sortKey, &item});
        return;
    }
    const TreeItem* next = item.next;
    bool nextIsEqual = false;
    if (next->sortKey == item.sortKey) {
        ++comparisons;
        nextIsEqual = compareNoCase(next->text, item.text) == 0;
    }
    insert(nextIsEqual ? find(*next, comparisons) : upperBound(item.text, item.sortKey, comparisons),
        {item.sortKey, &item});
}

void SortedSiblings::insert(Position at, Entry entry)
{
    if (blocks_.empty()) {
        blocks_.emplace_back();
        at = {0, 0};
    }
    Block& block = blocks_[at.block];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(at.offset), entry);
    if (block.size() < kBlockSize)
        return;
    Block upper(block.begin() + kBlockSize / 2, block.end());
    block.erase(block.begin() + kBlockSize / 2, block.end());
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(at.block) + 1, std::move(upper));
}

void SortedSiblings::remove(const TreeItem& item, std::size_t& comparisons)
{
    const Position at = find(item, comparisons);
    if (at.block >= blocks_.size() || at.offset >= blocks_[at.block].size())
        return;
    Block& block = blocks_[at.block];
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(at.offset));
    if (block.empty())
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(at.block));
}

} // namespace ui
