#include "views/EntryStore.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace views {
namespace {

// A block never has fewer places than this (a directory of a few entries gets one small block) nor more
// (a very large directory gets blocks of about 100 KiB, which the allocator still takes from its heap).
constexpr std::size_t kSmallestBlock = 8;
constexpr std::size_t kLargestBlock = 1024;

} // namespace

EntryStore::Block::Block(std::size_t size) : places(std::allocator<CDirItem>().allocate(size)), size(size) {}

EntryStore::Block::Block(Block&& other) noexcept
    : places(std::exchange(other.places, nullptr)), size(std::exchange(other.size, 0)),
      made(std::exchange(other.made, 0))
{
}

EntryStore::Block::~Block()
{
    if (places)
        std::allocator<CDirItem>().deallocate(places, size);
}

bool EntryStore::Block::holds(const CDirItem* entry) const
{
    const std::less<const CDirItem*> before;
    return !before(entry, places) && before(entry, places + made);
}

EntryStore::~EntryStore()
{
    // Given-back places hold nothing; there are seldom any.
    std::sort(free_.begin(), free_.end(), std::less<>());
    const auto empty = [&](const CDirItem* place) {
        return !free_.empty() && std::binary_search(free_.begin(), free_.end(), place, std::less<>());
    };
    // Freeing a large directory is mostly waiting for the entries' strings to come from memory, scattered as
    // they are: they are asked for some entries ahead, so that those reads overlap.
    constexpr std::size_t ahead = 8;
    for (Block& block : blocks_) {
        for (std::size_t index = 0; index < block.made; ++index) {
            if (free_.empty() && index + ahead < block.made) {
                __builtin_prefetch(block.places[index + ahead].name.data());
                __builtin_prefetch(block.places[index + ahead].path.data());
            }
            if (!empty(block.places + index))
                std::destroy_at(block.places + index);
        }
    }
}

CDirItem* EntryStore::freePlace()
{
    if (!free_.empty())
        return free_.back();
    if (blocks_.empty() || blocks_.back().made == blocks_.back().size) {
        // Growing by the places made so far keeps the blocks few; the expected count, when smaller, makes
        // the last one fit.
        std::size_t size = std::clamp(capacity_, kSmallestBlock, kLargestBlock);
        if (expected_ > 0)
            size = std::min(size, expected_);
        blocks_.emplace_back(size);
        capacity_ += size;
    }
    Block& last = blocks_.back();
    return last.places + last.made;
}

void EntryStore::claim(CDirItem* place)
{
    if (!free_.empty() && free_.back() == place) {
        free_.pop_back();
    } else {
        ++blocks_.back().made;
        ++made_;
    }
    if (expected_ > 0)
        --expected_;
}

void EntryStore::remove(const CDirItem& entry)
{
    const auto block = std::find_if(
        blocks_.begin(), blocks_.end(), [&](const Block& candidate) { return candidate.holds(&entry); });
    // Not one of this store's, or given back already.
    if (block == blocks_.end() || std::find(free_.begin(), free_.end(), &entry) != free_.end())
        return;
    CDirItem* const place = block->places + (&entry - block->places);
    // Room first: a place destroyed but not listed as given back would be destroyed again at the end.
    if (free_.size() == free_.capacity())
        free_.reserve(2 * free_.size() + 8);
    std::destroy_at(place);
    free_.push_back(place);
}

} // namespace views
