#pragma once

#include "platform/ui/TreeItem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ui {

// The items of one tree control, in blocks of places, so that a large tree costs a few allocations and
// goes in bulk. A handle names a place and the place's generation, which grows each time the place is
// used again: a deleted item's handle finds nothing, and no handle is handed out twice (a place whose
// generation has run out is not used again).
class TreeItemStore {
public:
    TreeItemStore() = default;
    TreeItemStore(const TreeItemStore&) = delete;
    TreeItemStore& operator=(const TreeItemStore&) = delete;
    ~TreeItemStore();

    // A fresh item with its id set.
    TreeItem& create();
    // The live item whose id is `id`, or null.
    TreeItem* find(std::uintptr_t id) const noexcept;
    // Frees what the item holds; its handle finds nothing from now on.
    void destroy(TreeItem& item);
    void destroyAll();
    std::size_t count() const noexcept { return live_; }

private:
    static constexpr std::size_t kBlockSize = 1024;
    static constexpr std::uint32_t kLastGeneration = 0x7FFFFFFF;
    static_assert(sizeof(std::uintptr_t) >= 8, "a handle holds a place and its generation");

    TreeItem& at(std::size_t place) const noexcept { return blocks_[place / kBlockSize].get()[place % kBlockSize]; }

    // A block's memory; its places are made one by one as they are first used, so that a new item's lines
    // are written just before the tree links it, not a whole block at a time long before.
    struct BlockFree {
        void operator()(TreeItem* block) const noexcept;
    };
    std::vector<std::unique_ptr<TreeItem, BlockFree>> blocks_;
    // Per place made: the generation of its current or last item.
    std::vector<std::uint32_t> generations_;
    std::vector<std::uint32_t> freePlaces_;
    std::size_t live_ = 0;
};

} // namespace ui
