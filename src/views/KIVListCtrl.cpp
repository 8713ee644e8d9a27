#include "views/KIVListCtrl.h"

#include "views/KIVTreeCtrl.h"

namespace views {
namespace {

int imageOf(const CDirItem& record)
{
    switch (record.type) {
    case kDirectory: return record.listingFailed ? images::kUnlistedDirectory : images::kDirectory;
    case kLink: return images::kLink;
    case kItemFile: return images::kItemFile;
    default: return images::kFile;
    }
}

bool isListed(const CDirItem& record)
{
    return !record.isDeleted() &&
        (record.type == kFile || record.type == kDirectory || record.type == kLink || record.type == kItemFile);
}

} // namespace

CKIVListCtrl::CKIVListCtrl(ExplorerServices& services) : services_(services) {}

void CKIVListCtrl::populate(const CDirContents& record)
{
    clearRows();
    int row = 0;
    for (const std::unique_ptr<CDirItem>& entry : record.entries()) {
        if (!isListed(*entry))
            continue;
        InsertItem(row, entry->name, imageOf(*entry));
        SetItemData(row, reinterpret_cast<win::LPARAM>(entry.get()));
        ++row;
    }
}

void CKIVListCtrl::clearRows()
{
    DeleteAllItems();
}

int CKIVListCtrl::findRowByPath(const std::u16string& path) const
{
    const int count = GetItemCount();
    for (int row = 0; row < count; ++row) {
        const CDirItem* record = recordAt(row);
        if (record && record->path == path)
            return row;
    }
    return count;
}

int CKIVListCtrl::findDirectoryRow(const std::u16string& path) const
{
    const int count = GetItemCount();
    for (int row = 0; row < count; ++row) {
        const CDirItem* record = recordAt(row);
        if (record && record->path == path && record->type == kDirectory && !record->isDeleted())
            return row;
    }
    return -1;
}

bool CKIVListCtrl::removeRow(int index)
{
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

std::vector<const CDirItem*> CKIVListCtrl::rowRecords() const
{
    std::vector<const CDirItem*> records;
    records.reserve(static_cast<std::size_t>(GetItemCount()));
    for (int row = 0; row < GetItemCount(); ++row) {
        if (const CDirItem* record = recordAt(row))
            records.push_back(record);
    }
    return records;
}

std::vector<CDirItem*> CKIVListCtrl::selectedRecords() const
{
    std::vector<CDirItem*> records;
    for (int row = GetNextItem(-1, ui::LVNI_SELECTED); row >= 0; row = GetNextItem(row, ui::LVNI_SELECTED)) {
        if (CDirItem* record = recordAt(row))
            records.push_back(record);
    }
    return records;
}

} // namespace views
