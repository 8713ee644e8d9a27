#include "views/EntryStore.h"

#include <algorithm>
#include <cstdint>

namespace views {
namespace {

// A block never has fewer places than this (a directory of a few entries gets one small block) nor more
// (a very large directory gets blocks of about 100 KiB, which the allocator still takes from its heap).
constexpr std::size_t kSmallestBlock = 8;
constexpr std::size_t kLargestBlock = 1024;

} // namespace

EntryStore::Block::Block(std::size_t capacity)
    : places_(std::allocator<CDirItem>().allocate(capacity)), capacity_(capacity), taken_(capacity, false)
{
}

EntryStore::Block::~Block()
{
    // Freeing a large directory is mostly waiting for the entries' strings to come from memory, scattered as
    // they are: they are asked for some entries ahead, so that those reads overlap.
    constexpr std::size_t ahead = 8;
    for (std::size_t index = 0; index < capacity_; ++index) {
        if (index + ahead < capacity_ && taken_[index + ahead]) {
            __builtin_prefetch(places_[index + ahead].name.data());
            __builtin_prefetch(places_[index + ahead].path.data());
        }
        if (taken_[index])
            std::destroy_at(places_ + index);
    }
    std::allocator<CDirItem>().deallocate(places_, capacity_);
}

void EntryStore::Block::destroy(std::size_t index)
{
    std::destroy_at(places_ + index);
    taken_[index] = false;
}

bool EntryStore::Block::holds(const CDirItem& entry, std::size_t& index) const
{
    const auto address = reinterpret_cast<std::uintptr_t>(&entry);
    const auto first = reinterpret_cast<std::uintptr_t>(places_);
    if (address < first || address >= first + capacity_ * sizeof(CDirItem))
        return false;
    index = (address - first) / sizeof(CDirItem);
    return places_ + index == &entry && taken_[index];
}

EntryStore::Place EntryStore::freePlace()
{
    if (!free_.empty())
        return {free_.back().block, free_.back().index, true};
    if (blocks_.empty() || usedInLast_ == blocks_.back()->capacity()) {
        // Growing by the places made so far keeps the blocks few; the expected count, when smaller, makes
        // the last one fit.
        std::size_t size = std::clamp(capacity_, kSmallestBlock, kLargestBlock);
        if (expected_ > 0)
            size = std::min(size, expected_);
        blocks_.push_back(std::make_unique<Block>(size));
        capacity_ += size;
        usedInLast_ = 0;
    }
    return {blocks_.back().get(), usedInLast_, false};
}

void EntryStore::claim(const Place& place)
{
    if (place.reused)
        free_.pop_back();
    else
        ++usedInLast_;
    ++count_;
    if (expected_ > 0)
        --expected_;
}

void EntryStore::remove(const CDirItem& entry)
{
    for (const std::unique_ptr<Block>& block : blocks_) {
        std::size_t index = 0;
        if (block->holds(entry, index)) {
            free_.push_back({block.get(), index, true});
            block->destroy(index);
            --count_;
            return;
        }
    }
}

} // namespace views
