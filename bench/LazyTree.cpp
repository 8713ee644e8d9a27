/*
 * Puts off generating a tree until it is first needed.
 */
#include "bench/LazyTree.h"

namespace bench {

std::function<Entries()> lazyTree(Layout layout, std::size_t count, std::uint32_t maxFileSize)
{
    // Copies of the returned function share this slot, and so the tree.
    auto kept = std::make_shared<Entries>();
    return [=] {
        if (!*kept)
            *kept = std::make_shared<const std::vector<TreeEntry>>(makeTree(layout, count, 2026 + count, maxFileSize));
        return *kept;
    };
}

} // namespace bench
