#include "platform/win/DropTargetRegistry.h"

#include <mutex>
#include <unordered_map>

namespace win {
namespace {

// The drop target of each window, as the window system keeps them. A target is released outside the lock:
// its last release runs its destructor, which may register or revoke again.
class DropTargetTable {
public:
    static DropTargetTable& instance()
    {
        static DropTargetTable table;
        return table;
    }

    std::mutex mutex;
    std::unordered_map<HWND, com::ComPtr<com::IDropTarget>> targets;
};

} // namespace

com::HRESULT RegisterDragDrop(HWND window, com::IDropTarget* target)
{
    if (!window || !target)
        return com::E_INVALIDARG;
    DropTargetTable& table = DropTargetTable::instance();
    std::lock_guard lock(table.mutex);
    const bool added = table.targets.try_emplace(window, target).second;
    return added ? com::S_OK : DRAGDROP_E_ALREADYREGISTERED;
}

com::HRESULT RevokeDragDrop(HWND window)
{
    com::ComPtr<com::IDropTarget> revoked;
    DropTargetTable& table = DropTargetTable::instance();
    std::lock_guard lock(table.mutex);
    const auto found = table.targets.find(window);
    if (found == table.targets.end())
        return DRAGDROP_E_NOTREGISTERED;
    revoked = std::move(found->second);
    table.targets.erase(found);
    return com::S_OK;
}

com::ComPtr<com::IDropTarget> registeredDropTarget(HWND window)
{
    DropTargetTable& table = DropTargetTable::instance();
    std::lock_guard lock(table.mutex);
    const auto found = table.targets.find(window);
    return found == table.targets.end() ? nullptr : found->second;
}

} // namespace win
