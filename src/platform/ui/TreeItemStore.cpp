/*
 * Hands out items from fixed blocks, so an item's address holds for its whole life, and finds them
 * again by id. Freed places are used before new ones are made. A destroyed item is reset in place
 * and stays constructed until the store itself goes.
 */
#include "platform/ui/TreeItemStore.h"

#include <memory>

namespace ui {

void TreeItemStore::BlockFree::operator()(TreeItem* block) const noexcept
{
    std::allocator<TreeItem>().deallocate(block, kBlockSize);
}

TreeItemStore::~TreeItemStore()
{
    for (std::size_t place = 0; place < generations_.size(); ++place)
        std::destroy_at(&at(place));
}

TreeItem& TreeItemStore::create()
{
    std::size_t place = generations_.size();
    if (!freePlaces_.empty()) {
        place = freePlaces_.back();
        freePlaces_.pop_back();
    } else {
        if (place == blocks_.size() * kBlockSize) {
            std::unique_ptr<TreeItem, BlockFree> block(std::allocator<TreeItem>().allocate(kBlockSize));
            blocks_.push_back(std::move(block));
        }
        generations_.push_back(0);
        std::construct_at(&at(place));
    }
    const std::uint32_t generation = ++generations_[place];
    TreeItem& item = at(place);
    // The low half is the place plus one, so no id is 0: place 0 in generation 1 gives
    // 0x100000001.
    item.id = (static_cast<std::uintptr_t>(generation) << 32) | static_cast<std::uintptr_t>(place + 1);
    ++live_;
    return item;
}

TreeItem* TreeItemStore::find(std::uintptr_t id) const noexcept
{
    const std::uintptr_t place = (id & 0xFFFFFFFFu) - 1;
    if ((id & 0xFFFFFFFFu) == 0 || place >= generations_.size())
        return nullptr;
    TreeItem& item = at(place);
    return item.id == id ? &item : nullptr;
}

void TreeItemStore::destroy(TreeItem& item)
{
    const std::size_t place = (item.id & 0xFFFFFFFFu) - 1;
    // This also sets the id to 0, so the place is worked out first.
    item = TreeItem{};
    --live_;
    if (generations_[place] < kLastGeneration)
        freePlaces_.push_back(static_cast<std::uint32_t>(place));
}

void TreeItemStore::destroyAll()
{
    for (std::size_t place = 0; place < generations_.size() && live_ > 0; ++place) {
        if (at(place).id != 0)
            destroy(at(place));
    }
}

} // namespace ui
