/*
 * Fills a list with the records of one directory and passes clicks, keys and menu choices to the
 * parent window as notifications. Row data ties the two sides together: it holds the address of a
 * record that the directory owns, so rows must be cleared or refilled before those records go
 * away. A fill remembers its directory, and path lookups then ask that directory instead of
 * scanning the rows, as long as the tree still has it selected. Sorting moves rows but not
 * records, so row numbers are looked up when needed. Removing a row keeps its record and marks it
 * deleted.
 */
#include "views/KIVListCtrl.h"

#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "platform/desktop/Desktop.h"
#include "platform/win/ClipboardFormat.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Notify.h"
#include "views/EntryFormat.h"
#include "views/ExplorerServices.h"
#include "views/KIVTreeCtrl.h"
#include "views/Menus.h"
#include "views/RecordTime.h"
#include "views/RowOrder.h"

#include <ctime>
#include <initializer_list>
#include <memory>
#include <optional>

namespace views {
namespace {

using namespace listColumns;

// WM_CHAR delivers characters, not key codes: Enter arrives as a carriage return, 13.
constexpr win::WPARAM kEnterCharacter = 13;
// Ctrl with a letter arrives as the letter's place in the alphabet, so Ctrl+A is 1.
constexpr win::WPARAM kControlACharacter = 1;

struct ColumnSpec {
    phone::StringId heading;
    int format;
    int width;
};

// The order must follow the numbers in listColumns, because setupColumns numbers the columns by
// their place here: the name gets 0 and the attributes get 4.
constexpr std::array<ColumnSpec, 5> kBasicColumns{{
    {phone::IDS_COLUMN_NAME, ui::LVCFMT_LEFT, 120},
    {phone::IDS_COLUMN_SIZE, ui::LVCFMT_RIGHT, 80},
    {phone::IDS_COLUMN_TYPE, ui::LVCFMT_LEFT, 70},
    {phone::IDS_COLUMN_MODIFIED, ui::LVCFMT_LEFT, 140},
    {phone::IDS_COLUMN_ATTRIBUTES, ui::LVCFMT_RIGHT, 60},
}};

// These carry on after the five basic columns, so the mode gets 5 and the status change 8. A
// column added to the basic set would shift them away from listColumns.
constexpr std::array<ColumnSpec, 4> kExtendedColumns{{
    {phone::IDS_COLUMN_MODE, ui::LVCFMT_RIGHT, 60},
    {phone::IDS_COLUMN_LINKS, ui::LVCFMT_RIGHT, 60},
    {phone::IDS_COLUMN_ACCESSED, ui::LVCFMT_RIGHT, 140},
    {phone::IDS_COLUMN_STATUS_CHANGE, ui::LVCFMT_RIGHT, 140},
}};

// The rows from which a left press may start a drag; directories and links are left out.
bool isFileLike(const CDirItem& record)
{
    return record.type == kFile || record.type == kItemFile;
}

int fileImage(const CDirItem& record)
{
    return record.type == kItemFile ? images::kItemFile : images::kFile;
}

// The row borrows the record's address and recordAt casts it back, so a record must not be freed
// or moved while a row still carries it.
win::LPARAM rowData(const CDirItem& record)
{
    return reinterpret_cast<win::LPARAM>(&record);
}

// Views other than the three named here, the report view among them, count as details, so the menu
// has an item to check in any case.
ui::UINT viewCommand(ui::UINT view)
{
    switch (view) {
    case ui::LVS_ICON: return menuCommands::kViewLargeIcons;
    case ui::LVS_SMALLICON: return menuCommands::kViewSmallIcons;
    case ui::LVS_LIST: return menuCommands::kViewList;
    default: return menuCommands::kViewDetails;
    }
}

// A later call for the same command replaces the state set by an earlier one; contextMenu relies
// on this.
void setStates(ui::Menu& menu, std::initializer_list<ui::UINT> commands, ui::UINT state)
{
    for (const ui::UINT command : commands)
        menu.enableItem(command, state);
}

using RowColumns = std::array<std::u16string_view, kStatusChange + 1>;

// The texts of a file's or link's row by column, written into `columns`; valid until the next row's.
std::span<const std::u16string_view> fileRowTexts(const CDirItem& record, bool extended, EntryTexts& texts,
    RowColumns& columns)
{
    using Field = EntryTexts::TimeField;
    // The cells are views, not copies: this one points into the record, so the record's name must
    // stay unchanged until the row is inserted.
    columns[kName] = record.name;
    columns[kSize] = texts.size(record.size);
    columns[kType] = texts.type(record.type);
    columns[kAttributes] = texts.attributes(record.attributes);
    // The same field serves two columns: timeA is shown as the modification time here, but as the
    // status change time in the extended form, where timeC takes the modification column.
    if (!extended) {
        columns[kModified] = texts.time(record.timeA, record.timeAOrigin, Field::modified);
        // The first 4 + 1 = 5 cells. `columns` is reused from row to row, so cells 5 to 8 may
        // still hold an earlier row's texts and must be cut off.
        return std::span(columns).first(kAttributes + 1);
    }
    columns[kModified] = texts.time(record.timeC, record.timeOrigin, Field::modified);
    columns[kMode] = texts.mode(record.mode);
    columns[kLinks] = texts.links(record.links);
    columns[kAccessed] = texts.time(record.timeB, record.timeOrigin, Field::accessed);
    columns[kStatusChange] = texts.time(record.timeA, record.timeAOrigin, Field::statusChange);
    return columns;
}

} // namespace

CKIVListCtrl::CKIVListCtrl(ExplorerServices& services)
    : services_(services), privateFormat_(win::RegisterClipboardFormatW(kPrivateFormatName))
{
    SetView(ui::LVS_REPORT);
}

void CKIVListCtrl::setupColumns(bool extended)
{
    // A second start-up replaces the columns instead of adding a second set.
    while (GetColumnCount() > 0)
        DeleteColumn(GetColumnCount() - 1);
    // One counter runs through both sets, so the extended columns continue where the basic ones
    // end.
    int index = 0;
    const auto insert = [&](const ColumnSpec& column) {
        InsertColumn(index++, phone::loadString(column.heading), column.format, column.width);
    };
    for (const ColumnSpec& column : kBasicColumns)
        insert(column);
    if (extended) {
        for (const ColumnSpec& column : kExtendedColumns)
            insert(column);
    }
}

bool CKIVListCtrl::extendedFileSystem() const
{
    // A file system that cannot answer shows what every file system has, rather than leaving the list
    // half filled.
    return phone::reportsExtended(services_.currentExtendedFileSystem().get());
}

void CKIVListCtrl::populate(const CDirContents& record)
{
    // This also resets populatedFrom_, so the new directory has to be noted after it. In the other
    // order shownDirectory would give null and path lookups would scan all rows.
    clearRows();
    populatedFrom_ = &record;
    EntryTexts texts(std::time(nullptr));
    // Asked again for each file's row, as always; the subsystem in use cannot change during the fill.
    const com::ComPtr<phone::IPhoneFileSystem2> extendedSystem = services_.currentExtendedFileSystem();
    RowColumns columns;
    int row = 0;
    const auto& entries = record.entries();
    // An upper bound, since skipped records get no row: 100 entries with 3 marked deleted make 97
    // rows.
    SetItemCount(static_cast<int>(entries.size()));
    // The records lie apart on the heap: asking for them, and then for their names, some entries ahead
    // lets those reads overlap with the rows' work.
    constexpr std::size_t recordsAhead = 16;
    // Must stay below recordsAhead, because finding a name's address reads the record itself.
    // Record 16 is asked for at index 0 and its name at index 8, which leaves eight turns for the
    // record to arrive.
    constexpr std::size_t namesAhead = 8;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (index + recordsAhead < entries.size())
            __builtin_prefetch(entries[index + recordsAhead].get());
        if (index + namesAhead < entries.size())
            __builtin_prefetch(entries[index + namesAhead]->name.data());
        const CDirItem& item = *entries[index];
        // Skipping leaves `row` as it is, so the rows are numbered without gaps even though the
        // entry indexes have some.
        if (item.isDeleted())
            continue;
        switch (item.type) {
        case kDirectory: {
            // A directory's row shows its name and type only.
            const std::array<std::u16string_view, kType + 1> directory{item.name, {}, texts.type(item.type)};
            InsertItem(row, directory, item.listingFailed ? images::kUnlistedDirectory : images::kDirectory);
            break;
        }
        case kLink:
            // A link shows all its times and numbers, whatever the file system.
            InsertItem(row, fileRowTexts(item, true, texts, columns), images::kLink);
            break;
        case kFile:
        case kItemFile: {
            const bool extended = phone::reportsExtended(extendedSystem.get());
            InsertItem(row, fileRowTexts(item, extended, texts, columns), fileImage(item));
            break;
        }
        default:
            continue;
        }
        SetItemData(row, rowData(item));
        ++row;
    }
}

void CKIVListCtrl::clearRows()
{
    // Until the next fill shownDirectory gives null, so lookups by path go through the rows
    // themselves.
    populatedFrom_ = nullptr;
    DeleteAllItems();
}

void CKIVListCtrl::addOrUpdateFileRow(const std::u16string& path, const phone::PhoneFileAttributes& attributes,
    std::uint32_t timeA, std::uint32_t size, bool itemFile)
{
    const com::LONG mask = services_.optionMask();
    CKIVTreeCtrl& tree = services_.tree();
    const ui::HTREEITEM item = tree.findItemByPath(phone::parentOfPhonePath(path, mask));
    if (!item)
        return;
    // Selecting the directory makes the list show it.
    tree.SelectItem(item);
    // A tree item without a record ends the work here, with the tree's selection already changed.
    CDirContents* directory = tree.recordOf(item);
    if (!directory)
        return;

    const std::u16string name = phone::nameOfPhonePath(path, mask);
    CDirItem* record = directory->findFile(path);
    // The row count stands for "no row yet". rowAtPath gives the same value on a miss, so one test
    // below chooses between adding a row and rewriting one.
    int row = GetItemCount();
    if (record) {
        // The record takes what was written, so that the row shows the file as it now is.
        record->attributes = attributes;
        setTimeA(*record, timeA, std::time(nullptr));
        record->size = size;
        row = rowAtPath(*directory, path);
    } else {
        // The directory takes ownership of the new record; the row will carry the address of the
        // one it now holds.
        record = &directory->append(
            std::make_unique<CDirItem>(itemFile ? kItemFile : kFile, name, path, attributes, timeA, size));
    }

    // With 12 rows, row 12 means a new last row. A new record always comes this way, and so does a
    // known record that has no row.
    if (row >= GetItemCount()) {
        row = InsertItem(GetItemCount(), name, fileImage(*record));
        rowPositions_.appended(*record);
    } else {
        SetItemText(row, kName, name);
    }

    // A new row was inserted with its name only, so the other cells are filled here for both
    // cases.
    SetItemText(row, kSize, sizeText(record->size));
    SetItemText(row, kType, typeText(record->type));
    SetItemText(row, kAttributes, attributeText(record->attributes));
    if (extendedFileSystem()) {
        // Only a listing knows the modification time: the column stays as it is until then.
        SetItemText(row, kMode, modeText(record->mode));
        SetItemText(row, kLinks, linksText(record->links));
        SetItemText(row, kAccessed, timeText(record->timeB, record->timeOrigin));
        SetItemText(row, kStatusChange, timeText(record->timeA, record->timeAOrigin));
    } else {
        SetItemText(row, kModified, timeText(record->timeA, record->timeAOrigin));
    }
    // Done for both cases: a new row has no record until now, and a rewritten one must carry the
    // record just updated.
    SetItemData(row, rowData(*record));
}

int CKIVListCtrl::rowAtPath(const CDirContents& directory, const std::u16string& path) const
{
    // The rows carry the directory's records, so its records at the path are the candidates; one marked
    // deleted has lost its row.
    return firstRowOf(directory.entriesAt(path), [](const CDirItem& record) { return !record.isDeleted(); });
}

const CDirContents* CKIVListCtrl::shownDirectory() const
{
    const CKIVTreeCtrl& tree = services_.tree();
    const CDirContents* selected = tree.recordOf(tree.GetSelectedItem());
    return selected && selected == populatedFrom_ ? selected : nullptr;
}

int CKIVListCtrl::firstRowOf(std::span<CDirItem* const> records, const std::function<bool(const CDirItem&)>& wanted) const
{
    // Starts at the row count, which remains the answer when nothing matches. The records come in
    // the directory's order, not the rows', so all are tried and the lowest row wins: rows 7 and 3
    // out of 10 give 3, no row gives 10.
    int first = GetItemCount();
    for (const CDirItem* record : records) {
        if (!wanted(*record))
            continue;
        if (const int row = rowOf(*record); row >= 0 && row < first)
            first = row;
    }
    return first;
}

int CKIVListCtrl::findRowByPath(const std::u16string& path) const
{
    // The rows carry records of the directory shown: only its records at the path can be on them.
    if (const CDirContents* shown = shownDirectory())
        return firstRowOf(shown->entriesAt(path), [](const CDirItem&) { return true; });
    // Used when the rows do not come from the tree's selected directory. Records of any type count
    // here, marked deleted or not, unlike in findDirectoryRow.
    const int count = GetItemCount();
    for (int row = 0; row < count; ++row) {
        const CDirItem* record = recordAt(row);
        if (record && phone::samePath(record->path, path))
            return row;
    }
    return count;
}

int CKIVListCtrl::findDirectoryRow(const std::u16string& path) const
{
    if (const CDirContents* shown = shownDirectory()) {
        const int row = firstRowOf(shown->entriesAt(path),
            [](const CDirItem& record) { return record.type == kDirectory && !record.isDeleted(); });
        // firstRowOf reports a miss as the row count, while callers of this method expect -1.
        return row < GetItemCount() ? row : -1;
    }
    const int count = GetItemCount();
    for (int row = 0; row < count; ++row) {
        const CDirItem* record = recordAt(row);
        if (record && phone::samePath(record->path, path) && record->type == kDirectory && !record->isDeleted())
            return row;
    }
    return -1;
}

bool CKIVListCtrl::removeRow(int index)
{
    // Read before the deletion, because afterwards the index belongs to the next row or to none.
    // The mark waits for success, so a row that stays keeps a live record.
    CDirItem* record = recordAt(index);
    if (!DeleteItem(index))
        return false;
    if (record)
        record->markDeleted();
    return true;
}

CDirItem* CKIVListCtrl::recordAt(int row) const
{
    return reinterpret_cast<CDirItem*>(GetItemData(row));
}

int CKIVListCtrl::rowOf(const CDirItem& record) const
{
    return rowPositions_.rowOf(*this, record);
}

std::vector<const CDirItem*> CKIVListCtrl::rowRecords() const
{
    std::vector<const CDirItem*> records;
    records.reserve(static_cast<std::size_t>(GetItemCount()));
    // Rows without a record are left out, so a place in the result need not equal the row number.
    for (int row = 0; row < GetItemCount(); ++row) {
        if (const CDirItem* record = recordAt(row))
            records.push_back(record);
    }
    return records;
}

std::vector<CDirItem*> CKIVListCtrl::selectedRecords() const
{
    std::vector<CDirItem*> records;
    // The search looks after the row it is given, so -1 starts at row 0; a negative answer ends
    // it.
    for (int row = GetNextItem(-1, ui::LVNI_SELECTED); row >= 0; row = GetNextItem(row, ui::LVNI_SELECTED)) {
        if (CDirItem* record = recordAt(row))
            records.push_back(record);
    }
    return records;
}

short CKIVListCtrl::getListState() const
{
    switch (GetView()) {
    case ui::LVS_ICON: return 0;
    case ui::LVS_REPORT: return 1;
    case ui::LVS_SMALLICON: return 2;
    default: return 3;
    }
}

void CKIVListCtrl::sortByColumn(int column)
{
    // Keeps the index below within the 8 flags: columns 0 to 7 have their own slot and column 8 is
    // sent to slot 3.
    if (column < kName || column > kStatusChange)
        return;
    // A reference, so the flip at the end changes the stored flag. A first click on column 3 sorts
    // ascending and leaves 0; a click on column 8 then sorts descending.
    std::uint32_t& ascending = sortAscending_[static_cast<std::size_t>(column == kStatusChange ? kModified : column)];
    const SortOrder order{column, ascending != 0};
    const RowSortKey key = rowSortKey(column);
    // The sort gets the address of the local `order`, which is valid only during this call.
    SortItems(rowComparison(column), reinterpret_cast<win::LPARAM>(&order), key.function, key.ties);
    lastSortColumn_ = column;
    lastSortAscending_ = order.ascending;
    ascending = ascending ? 0 : 1;
}

void CKIVListCtrl::repeatLastSort()
{
    if (lastSortColumn_ < 0)
        return;
    // Takes the saved direction, not the column's flag, which sortByColumn has already turned for
    // the next click.
    const SortOrder order{lastSortColumn_, lastSortAscending_};
    const RowSortKey key = rowSortKey(lastSortColumn_);
    SortItems(rowComparison(lastSortColumn_), reinterpret_cast<win::LPARAM>(&order), key.function, key.ties);
}

bool CKIVListCtrl::reflectNotify(win::NMHDR& header, win::LRESULT& result)
{
    if (header.code != ui::LVN_COLUMNCLICK)
        return false;
    // Sorting comes before the notification, so the control finds the rows in their new order.
    sortByColumn(reinterpret_cast<const ui::NMLISTVIEW&>(header).iSubItem);
    // Also after a click beside the columns: the control then rewrites the directory's order all the same.
    notifyControl(listCommands::kSorted);
    result = 0;
    return true;
}

ui::Menu CKIVListCtrl::contextMenu() const
{
    using namespace menuCommands;
    ui::Menu menu = *loadMenu(kListMenuResource).subMenu(0);
    // From here the order of steps matters: the selection decides first, and the flags come later
    // so that their graying overrides what the selection enabled.
    menu.checkItem(viewCommand(GetView()), ui::MF_CHECKED);

    if (GetSelectedCount() == 0) {
        setStates(menu, {kOpen, kCopyFromPhone, kDelete, kProperties}, ui::MF_GRAYED);
    } else {
        // The last file or directory in row order decides; links and item files change nothing.
        for (int row = GetNextItem(-1, ui::LVNI_SELECTED); row >= 0; row = GetNextItem(row, ui::LVNI_SELECTED)) {
            const CDirItem* record = recordAt(row);
            if (!record)
                continue;
            // With a file in row 2 and a directory in row 5, the directory is seen last and
            // copying and properties end up gray; with the two swapped they end up enabled.
            if (record->type == kFile) {
                setStates(menu, {kOpen, kCopyFromPhone, kDelete, kProperties}, ui::MF_ENABLED);
            } else if (record->type == kDirectory) {
                setStates(menu, {kOpen, kDelete}, ui::MF_ENABLED);
                setStates(menu, {kCopyFromPhone, kProperties}, ui::MF_GRAYED);
            }
        }
    }
    if (!writeAllowed_) {
        setStates(menu, {kDelete, kNewDirectory, kNewFile, kNewLink}, ui::MF_GRAYED);
        // The popup is addressed by its position in the menu, not by a command, hence
        // MF_BYPOSITION.
        menu.enableItem(kListNewPopupPosition, ui::MF_BYPOSITION | ui::MF_GRAYED);
    }
    // Grays opening, copying and properties as well, which a missing write permission leaves
    // alone.
    if (!phoneReady_) {
        setStates(menu, {kDelete, kNewDirectory, kNewFile, kNewLink, kOpen, kCopyFromPhone, kProperties},
            ui::MF_GRAYED);
        menu.enableItem(kListNewPopupPosition, ui::MF_BYPOSITION | ui::MF_GRAYED);
    }
    if (!linksSupported_)
        menu.enableItem(kNewLink, ui::MF_GRAYED);
    return menu;
}

void CKIVListCtrl::showContextMenu(win::POINT point)
{
    // The platform has no screen of its own: the point goes out in the coordinates of the list's parent.
    const ui::RECT place = windowRect();
    // TPM_RETURNCMD makes the call return the chosen command instead of sending it to a window.
    // Dismissing the menu gives 0, which runMenuCommand ignores.
    const ui::UINT command = services_.desktop().trackPopupMenu(contextMenu(),
        ui::TPM_LEFTALIGN | ui::TPM_RIGHTBUTTON | ui::TPM_RETURNCMD, place.left + point.x, place.top + point.y);
    runMenuCommand(command);
}

void CKIVListCtrl::runMenuCommand(ui::UINT command)
{
    using namespace menuCommands;
    // View changes are carried out here; the other commands go to the parent, which does the work
    // on the phone.
    switch (command) {
    case kViewLargeIcons: SetView(ui::LVS_ICON); break;
    case kViewSmallIcons: SetView(ui::LVS_SMALLICON); break;
    case kViewList: SetView(ui::LVS_LIST); break;
    case kViewDetails: SetView(ui::LVS_REPORT); break;
    case kProperties: notifyControl(listCommands::kProperties); break;
    case kOpen: notifyControl(listCommands::kOpenSelected); break;
    case kCopyFromPhone: notifyControl(listCommands::kCopyFromPhone); break;
    case kDelete: notifyControl(listCommands::kDelete); break;
    case kNewFile: notifyControl(listCommands::kNewFile); break;
    case kNewDirectory: notifyControl(listCommands::kNewDirectory); break;
    case kNewLink: notifyControl(listCommands::kNewLink); break;
    case kCopyItemFileFromPc: notifyControl(listCommands::kCopyItemFileFromPc); break;
    case kCopyItemFileToPc: notifyControl(listCommands::kCopyItemFileToPc); break;
    default: break; // dismissed
    }
}

void CKIVListCtrl::notifyControl(win::UINT code)
{
    // The header may live on the stack because SendMessageW returns only after the parent has
    // handled it.
    win::NMHDR header{hwnd(), static_cast<win::UINT_PTR>(kListControlId), code};
    win::SendMessageW(win::GetParent(hwnd()), win::WM_NOTIFY, static_cast<win::WPARAM>(kListControlId),
        reinterpret_cast<win::LPARAM>(&header));
}

win::LRESULT CKIVListCtrl::windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    // Worked out for each message, but meaningful only for the mouse messages below, whose lParam
    // holds signed client coordinates.
    const win::POINT point{win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)};
    switch (message) {
    case win::WM_CREATE:
        // Registration needs the window handle, which exists from this message on; the base class
        // still gets the message afterwards.
        dropTarget_.Register(hwnd());
        break;
    case win::WM_DESTROY:
        // Revoked while the handle is still valid.
        dropTarget_.Revoke();
        droppedNames_.clear();
        break;
    case win::WM_LBUTTONDOWN: {
        // The default handling runs first, so the selection is up to date before a drag handler
        // looks at it.
        ui::ListCtrl::windowProc(message, wParam, lParam);
        const int row = HitTest(point);
        if (row < 0) {
            Invalidate();
            return 0;
        }
        const CDirItem* record = recordAt(row);
        if (record && isFileLike(*record) && dragStart_)
            dragStart_(row, point);
        return 0;
    }
    case win::WM_LBUTTONDBLCLK:
        ui::ListCtrl::windowProc(message, wParam, lParam);
        notifyControl(listCommands::kOpenEntry);
        return 0;
    case win::WM_RBUTTONDOWN:
        // As with the left press, the selection settles first; the menu's states are worked out
        // from it.
        ui::ListCtrl::windowProc(message, wParam, lParam);
        showContextMenu(point);
        return 0;
    case win::WM_CHAR:
        if (wParam == kEnterCharacter) {
            notifyControl(listCommands::kOpenEntry);
            return 0;
        }
        if (wParam == kControlACharacter) {
            // An unset query is tested before the call, since calling an empty std::function
            // throws. The character is swallowed in either case.
            if (controlKeyDown_ && controlKeyDown_())
                SetItemState(-1, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
            return 0;
        }
        break;
    default:
        break;
    }
    return ui::ListCtrl::windowProc(message, wParam, lParam);
}

} // namespace views
