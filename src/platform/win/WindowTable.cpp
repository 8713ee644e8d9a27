/*
 * Keeps the window entries by handle value and the parent and child links between them. A link is
 * a handle, not a pointer, so following one means another find, which gives null once that window
 * is gone.
 */
#include "platform/win/WindowTable.h"

#include "platform/win/Window.h"

#include <algorithm>

namespace win {

namespace {

std::uintptr_t key(HWND hwnd) { return reinterpret_cast<std::uintptr_t>(hwnd); }

} // namespace

WindowTable& WindowTable::instance()
{
    static WindowTable table;
    return table;
}

HWND WindowTable::add(WindowEntry entry, KernelLock& lock)
{
    // Spaced like the window system's handles, so that a handle never looks like a small count or id.
    lastHandle_ += 0x10;
    HWND hwnd = reinterpret_cast<HWND>(lastHandle_);
    // A null parent finds nothing, since the first handle given out is 0x10, and the window
    // becomes top-level.
    if (WindowEntry* parent = find(entry.parent, lock))
        parent->children.push_back(hwnd);
    entries_.emplace(lastHandle_, std::move(entry));
    return hwnd;
}

WindowEntry* WindowTable::find(HWND hwnd, KernelLock&)
{
    auto found = entries_.find(key(hwnd));
    return found == entries_.end() ? nullptr : &found->second;
}

void WindowTable::remove(HWND hwnd, KernelLock& lock)
{
    auto found = entries_.find(key(hwnd));
    if (found == entries_.end())
        return;
    // Moved out and erased before the recursion: a child then finds no parent, and the list being
    // walked stays unchanged.
    WindowEntry entry = std::move(found->second);
    entries_.erase(found);
    if (entry.object)
        entry.object->hwnd_ = nullptr;
    if (WindowEntry* parent = find(entry.parent, lock))
        std::erase(parent->children, hwnd);
    for (HWND child : entry.children)
        remove(child, lock);
}

void WindowTable::removeOwnedBy(DWORD threadId, KernelLock& lock)
{
    // Collected first because remove erases from the map; a child already removed with its parent
    // is skipped there.
    std::vector<HWND> owned;
    for (const auto& [handle, entry] : entries_) {
        if (entry.threadId == threadId)
            owned.push_back(reinterpret_cast<HWND>(handle));
    }
    for (HWND hwnd : owned)
        remove(hwnd, lock);
}

} // namespace win
