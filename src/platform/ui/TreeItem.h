#pragma once

#include "platform/ui/SortedSiblings.h"
#include "platform/win/Types.h"

#include <cstdint>
#include <string>

namespace ui {

// What the tree control keeps of one item. Its siblings and children are linked in display order.
// What a sorted insertion touches of its neighbours (the links and the key) shares their first cache line.
struct alignas(64) TreeItem {
    // The item's handle value; 0 while its place in the store is free.
    std::uintptr_t id = 0;
    TreeItem* parent = nullptr;
    TreeItem* firstChild = nullptr;
    TreeItem* lastChild = nullptr;
    TreeItem* prev = nullptr;
    TreeItem* next = nullptr;
    // noCaseKey(text), kept with the text.
    std::uint64_t sortKey = 0;
    // Kept only while `childrenSorted`.
    SortedSiblings sortedChildren;

    std::u16string text;
    win::LPARAM data = 0;
    int image = 0;
    int selectedImage = 0;
    bool expanded = false;
    // Whether the children are known to stand in sorted order; only then is `sortedChildren` kept.
    bool childrenSorted = true;
};

} // namespace ui
