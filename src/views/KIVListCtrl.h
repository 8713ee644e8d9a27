#pragma once

#include "platform/ui/ListCtrl.h"
#include "views/DirContents.h"

#include <string>
#include <vector>

namespace views {

class ExplorerServices;

// Control identifier of the file list.
inline constexpr int kListControlId = 206;

// The file list: one row per entry of the directory selected in the tree. Each row's data is its entry's
// record, which belongs to the directory's record, never to the list.
class CKIVListCtrl : public ui::ListCtrl {
public:
    explicit CKIVListCtrl(ExplorerServices& services);

    // Fills the list from a directory record; records marked deleted are not listed.
    void populate(const CDirContents& record);
    void clearRows();

    // The first row whose record's path is exactly `path`, or the row count.
    int findRowByPath(const std::u16string& path) const;
    // The first row of a directory with this path that is not marked deleted, or -1.
    int findDirectoryRow(const std::u16string& path) const;
    // Deletes the row; its record is marked deleted when that succeeded.
    bool removeRow(int index);

    CDirItem* recordAt(int row) const;
    // The records of the rows, in row order.
    std::vector<const CDirItem*> rowRecords() const;
    // The records of the selected rows, in row order.
    std::vector<CDirItem*> selectedRecords() const;

    void setWriteAllowed(bool allowed) { writeAllowed_ = allowed; }
    void setPhoneReady(bool ready) { phoneReady_ = ready; }
    void setLinksSupported(bool supported) { linksSupported_ = supported; }
    bool writeAllowed() const { return writeAllowed_; }
    bool phoneReady() const { return phoneReady_; }
    bool linksSupported() const { return linksSupported_; }

private:
    ExplorerServices& services_;
    bool writeAllowed_ = false;
    bool phoneReady_ = false;
    bool linksSupported_ = false;
};

} // namespace views
