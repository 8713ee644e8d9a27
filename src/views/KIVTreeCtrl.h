#pragma once

#include "platform/ui/Menu.h"
#include "platform/ui/TreeCtrl.h"
#include "views/DirContents.h"
#include "views/DropMessages.h"
#include "views/KIVTreeOleDropTarget.h"

#include <string>

namespace views {

class ExplorerServices;

// Control identifier of the tree, and the codes of its notifications to the control.
inline constexpr int kTreeControlId = 205;
namespace treeCommands {
inline constexpr win::UINT kDelete = 1;
inline constexpr win::UINT kNewFile = 2;
inline constexpr win::UINT kNewDirectory = 3;
inline constexpr win::UINT kNewLink = 4;
} // namespace treeCommands

// Images of the small image list.
namespace images {
inline constexpr int kDirectory = 0;
inline constexpr int kFile = 1;
inline constexpr int kOpenDirectory = 2;
inline constexpr int kLink = 3;
inline constexpr int kUnlistedDirectory = 4;
inline constexpr int kItemFile = 5;
} // namespace images

// The tree of the phone's directories. Each item's data is its directory's record; the records belong to
// the control.
class CKIVTreeCtrl : public ui::TreeCtrl {
public:
    explicit CKIVTreeCtrl(ExplorerServices& services);

    // Walks the directory at `path` below `item`, depth first, into records and tree items. False when the
    // directory could not be listed.
    bool fillDirectory(const std::u16string& path, ui::HTREEITEM item);

    // Every item and record goes; the list is emptied.
    void reset();

    // The item of the record whose path is `path` with "/" and "\" trimmed from both ends, or null.
    ui::HTREEITEM findItemByPath(const std::u16string& path) const;
    CDirContents* recordByPath(const std::u16string& path) const;
    CDirContents* recordOf(ui::HTREEITEM item) const;

    void selectDirectory(const std::u16string& path);
    void addDirectory(const std::u16string& path);
    void removeDirectory(const std::u16string& path);
    void removeSubtree(ui::HTREEITEM item);
    // The record of the selected item takes the list's row order.
    void takeListOrder();
    void freeAllRecords();

    // The context menu of the tree, as it stands for the current selection and flags.
    ui::Menu contextMenu() const;

    void setWriteAllowed(bool allowed) { writeAllowed_ = allowed; }
    void setPhoneReady(bool ready) { phoneReady_ = ready; }
    void setLinksSupported(bool supported) { linksSupported_ = supported; }
    bool writeAllowed() const { return writeAllowed_; }
    bool phoneReady() const { return phoneReady_; }
    bool linksSupported() const { return linksSupported_; }

    // The number of the private format of phone entries dragged inside the control, registered when the
    // tree is made.
    com::UINT privateFormat() const noexcept { return privateFormat_; }
    // The names of the last drop on the tree; they stay until the next one.
    DroppedNames& droppedNames() noexcept { return droppedNames_; }

protected:
    win::LRESULT windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;

private:
    void showContextMenu(win::LPARAM pressPoint);
    void notifyControl(win::UINT code);

    ExplorerServices& services_;
    bool writeAllowed_ = false;
    bool phoneReady_ = false;
    bool linksSupported_ = false;
    com::UINT privateFormat_;
    DroppedNames droppedNames_;
    CKIVTreeOleDropTarget dropTarget_{*this};
};

} // namespace views
