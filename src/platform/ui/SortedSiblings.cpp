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
    const auto last = std::partition_point(lasts_.begin(), lasts_.end(),
        [&](const Entry& candidate) { return !greater(candidate); });
    if (last == lasts_.end())
        return end();
    const std::size_t index = static_cast<std::size_t>(last - lasts_.begin());
    const Block& block = blocks_[index];
    const auto entry = std::partition_point(block.begin(), block.end(),
        [&](const Entry& candidate) { return !greater(candidate); });
    return {index, static_cast<std::size_t>(entry - block.begin())};
}

SortedSiblings::Position SortedSiblings::lowerBound(std::u16string_view text, std::uint64_t key, std::size_t& comparisons) const
{
    const auto less = [&](const Entry& entry) { return compare(entry, text, key, comparisons) < 0; };
    const auto last = std::partition_point(lasts_.begin(), lasts_.end(), less);
    if (last == lasts_.end())
        return end();
    const std::size_t index = static_cast<std::size_t>(last - lasts_.begin());
    const Block& block = blocks_[index];
    const auto entry = std::partition_point(block.begin(), block.end(), less);
    return {index, static_cast<std::size_t>(entry - block.begin())};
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

const SortedSiblings::Entry* SortedSiblings::entryBefore(Position at) const noexcept
{
    if (at.offset > 0)
        return &blocks_[at.block][at.offset - 1];
    return at.block > 0 ? &blocks_[at.block - 1].back() : nullptr;
}

TreeItem* SortedSiblings::lastNotGreater(std::u16string_view text, std::uint64_t key, std::size_t& comparisons) const
{
    const Position at = upperBound(text, key, comparisons);
    lastPlace_ = at;
    const Entry* before = entryBefore(at);
    return before ? before->item : nullptr;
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
    // The place just looked up is right when the item went behind the child found there: the entries
    // stand in the siblings' order.
    if (lastPlace_) {
        const Position at = *lastPlace_;
        const Entry* before = entryBefore(at);
        if (before && before->item == item.prev) {
            insert(at, {item.sortKey, &item});
            return;
        }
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
    lastPlace_.reset();
    if (blocks_.empty()) {
        blocks_.emplace_back();
        lasts_.push_back(entry);
        at = {0, 0};
    }
    Block& block = blocks_[at.block];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(at.offset), entry);
    lasts_[at.block] = block.back();
    if (block.size() < kBlockSize)
        return;
    Block upper(block.begin() + kBlockSize / 2, block.end());
    block.erase(block.begin() + kBlockSize / 2, block.end());
    lasts_[at.block] = block.back();
    lasts_.insert(lasts_.begin() + static_cast<std::ptrdiff_t>(at.block) + 1, upper.back());
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(at.block) + 1, std::move(upper));
}

void SortedSiblings::remove(const TreeItem& item, std::size_t& comparisons)
{
    lastPlace_.reset();
    const Position at = find(item, comparisons);
    if (at.block >= blocks_.size() || at.offset >= blocks_[at.block].size())
        return;
    Block& block = blocks_[at.block];
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(at.offset));
    if (block.empty()) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(at.block));
        lasts_.erase(lasts_.begin() + static_cast<std::ptrdiff_t>(at.block));
    } else {
        lasts_[at.block] = block.back();
    }
}

} // namespace ui
