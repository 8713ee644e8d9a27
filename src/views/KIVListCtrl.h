#pragma once

#include "phone/PhoneFileAttributes.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Menu.h"
#include "views/DirContents.h"
#include "views/DropMessages.h"
#include "views/KIVListOleDropTarget.h"
#include "views/RowPositions.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace views {

class ExplorerServices;

// Control identifier of the file list.
inline constexpr int kListControlId = 206;

// The codes of the list's notifications to the control.
namespace listCommands {
inline constexpr win::UINT kOpenEntry = 1; // double click, Enter
inline constexpr win::UINT kProperties = 2;
inline constexpr win::UINT kOpenSelected = 3;
inline constexpr win::UINT kCopyFromPhone = 4;
inline constexpr win::UINT kDelete = 5;
inline constexpr win::UINT kNewFile = 6;
inline constexpr win::UINT kNewDirectory = 7;
inline constexpr win::UINT kSorted = 8; // after every header click: the rows have a new order
inline constexpr win::UINT kNewLink = 9;
inline constexpr win::UINT kCopyItemFileFromPc = 10;
inline constexpr win::UINT kCopyItemFileToPc = 11;
} // namespace listCommands

// The columns of the details view; the last four only on an extended file system.
namespace listColumns {
inline constexpr int kName = 0;
inline constexpr int kSize = 1;
inline constexpr int kType = 2;
inline constexpr int kModified = 3;
inline constexpr int kAttributes = 4;
inline constexpr int kMode = 5;
inline constexpr int kLinks = 6;
inline constexpr int kAccessed = 7;
inline constexpr int kStatusChange = 8;
} // namespace listColumns

// The file list: one row per entry of the directory selected in the tree. Each row's data is its entry's
// record, which belongs to the directory's record, never to the list. Every user action becomes a
// notification to the parent (WM_NOTIFY with the list's identifier and a code of listCommands).
class CKIVListCtrl : public ui::ListCtrl {
public:
    // Called after the default handling of a left press on a file or item-file row (a press beside the
    // rows repaints the list instead).
    using DragStartHandler = std::function<void(int row, win::POINT point)>;
    // Whether the Ctrl key is down now.
    using ControlKeyQuery = std::function<bool()>;

    // The list starts in the details view.
    explicit CKIVListCtrl(ExplorerServices& services);

    // Replaces the columns: the five that every file system has, and on an extended one four more.
    void setupColumns(bool extended);

    // Fills the list from a directory record; records marked deleted, and those of unknown types, are not
    // listed.
    void populate(const CDirContents& record);
    void clearRows();

    // After a file was written to the phone: selects its directory in the tree and shows the file there,
    // in a new record and row or in the ones it already has. Nothing when the directory is not in the tree.
    void addOrUpdateFileRow(const std::u16string& path, const phone::PhoneFileAttributes& attributes,
        std::uint32_t timeA, std::uint32_t size, bool itemFile);

    // The first row whose record is at `path` (phone::samePath), or the row count. While the list shows the
    // directory the tree has selected, this looks only at that directory's records at the path.
    int findRowByPath(const std::u16string& path) const;
    // The first row of a directory with this path that is not marked deleted, or -1.
    int findDirectoryRow(const std::u16string& path) const;
    // Deletes the row; its record is marked deleted when that succeeded.
    bool removeRow(int index);

    CDirItem* recordAt(int row) const;
    // The row that carries `record`, or -1.
    int rowOf(const CDirItem& record) const;
    // The records of the rows, in row order.
    std::vector<const CDirItem*> rowRecords() const;
    // The records of the selected rows, in row order.
    std::vector<CDirItem*> selectedRecords() const;

    // Sorts the rows again as the last header click did, without turning its column's direction; nothing
    // before the first click.
    void repeatLastSort();

    // The view as the control reports it: 0 large icons, 1 details, 2 small icons, 3 list.
    short getListState() const;

    // The context menu as it stands for the current selection, view and flags.
    ui::Menu contextMenu() const;

    void setWriteAllowed(bool allowed) { writeAllowed_ = allowed; }
    void setPhoneReady(bool ready) { phoneReady_ = ready; }
    void setLinksSupported(bool supported) { linksSupported_ = supported; }
    bool writeAllowed() const { return writeAllowed_; }
    bool phoneReady() const { return phoneReady_; }
    bool linksSupported() const { return linksSupported_; }

    void setDragStartHandler(DragStartHandler handler) { dragStart_ = std::move(handler); }

    // The number of the private format of phone entries dragged inside the control, registered when the
    // list is made.
    com::UINT privateFormat() const noexcept { return privateFormat_; }
    // The names of the last drop on the list; they stay until the next one.
    DroppedNames& droppedNames() noexcept { return droppedNames_; }
    const CKIVListOleDropTarget& dropTarget() const noexcept { return dropTarget_; }

    // Sends the control one of the listCommands.
    void notifyControl(win::UINT code);
    // Without a query the Ctrl key counts as up.
    void setControlKeyQuery(ControlKeyQuery query) { controlKeyDown_ = std::move(query); }

protected:
    win::LRESULT windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;
    bool reflectNotify(win::NMHDR& header, win::LRESULT& result) override;

private:
    // Whether the current file system is extended, asked anew for each file row written.
    bool extendedFileSystem() const;
    // The first row whose record is at `path`, or the row count, while the list shows `directory`.
    int rowAtPath(const CDirContents& directory, const std::u16string& path) const;
    // The directory selected in the tree when the rows were filled from it (every row then carries one of
    // its records), else null.
    const CDirContents* shownDirectory() const;
    // The first row that carries one of `records` for which `wanted` holds, or the row count.
    int firstRowOf(std::span<CDirItem* const> records, const std::function<bool(const CDirItem&)>& wanted) const;
    void sortByColumn(int column);
    void showContextMenu(win::POINT point);
    void runMenuCommand(ui::UINT command);

    ExplorerServices& services_;
    // Nonzero: the next sort of the column is ascending. Columns 3 and 8 share the flag of column 3.
    std::array<std::uint32_t, 8> sortAscending_{1, 1, 1, 1, 1, 1, 1, 1};
    // The column and direction of the last sort, or a negative column before the first.
    int lastSortColumn_ = -1;
    bool lastSortAscending_ = true;
    bool writeAllowed_ = false;
    bool phoneReady_ = false;
    bool linksSupported_ = false;
    DragStartHandler dragStart_;
    ControlKeyQuery controlKeyDown_;
    com::UINT privateFormat_;
    DroppedNames droppedNames_;
    CKIVListOleDropTarget dropTarget_{*this};
    mutable RowPositions rowPositions_;
    // The record the rows were last filled from; only compared, never followed.
    const CDirContents* populatedFrom_ = nullptr;
};

} // namespace views
