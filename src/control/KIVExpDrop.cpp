#include "control/KIVExpCtl.h"

#include "views/DropMessages.h"

namespace control {

bool CKIVExpCtl::DragDirectory(const std::u16string& directory)
{
    return runCommand([&] { return drops_.DragDirectory(directory) != win::FALSE; });
}

void CKIVExpCtl::onDrop(win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    // The names are the receiving view's: anything else posted here is not a drop of ours.
    const auto* names = reinterpret_cast<const views::DroppedNames*>(lParam);
    const bool fromTree = names == &tree_.droppedNames();
    const bool fromList = names == &list_.droppedNames();
    if ((message == views::kTreeFilesDropped && !fromTree) || (message == views::kListFilesDropped && !fromList) ||
        (message == views::kPhoneEntriesDropped && !fromTree && !fromList))
        return;
    // A drop that runs a dialog could be followed by another drop on the same view.
    const views::DroppedNames dropped = *names;
    const bool ran = runCommand([&] {
        if (message == views::kPhoneEntriesDropped)
            drops_.TransferPhoneFiles(dropped, wParam == 1);
        else if (wParam != 0)
            drops_.DropItemFiles(dropped);
        else
            drops_.DropCopy(dropped);
        return true;
    });
    if (ran)
        raiseAllowedOperations();
}

} // namespace control
