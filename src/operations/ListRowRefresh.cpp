/*
 * Rewrites the texts of an existing list row from its record, so that the row follows a changed
 * entry without being inserted again.
 */
#include "operations/ListRowRefresh.h"

#include "views/EntryFormat.h"
#include "views/KIVListCtrl.h"

namespace operations {

void RefreshRow(views::CKIVListCtrl& list, int row, const views::CDirItem& record, bool extended)
{
    using namespace views::listColumns;
    list.SetItemText(row, kName, record.name);
    list.SetItemText(row, kSize, views::sizeText(record.size));
    list.SetItemText(row, kType, views::typeText(record.type));
    list.SetItemText(row, kAttributes, views::attributeText(record.attributes));
    // The early return leaves the extended columns untouched. A link goes on even when `extended`
    // is false.
    if (!extended && record.type != views::kLink) {
        list.SetItemText(row, kModified, views::timeText(record.timeA, record.timeAOrigin));
        return;
    }
    // Time C is the modified time here, B the access and A the status change; A has an origin of
    // its own.
    list.SetItemText(row, kModified, views::timeText(record.timeC, record.timeOrigin));
    list.SetItemText(row, kMode, views::modeText(record.mode));
    list.SetItemText(row, kLinks, views::linksText(record.links));
    list.SetItemText(row, kAccessed, views::timeText(record.timeB, record.timeOrigin));
    list.SetItemText(row, kStatusChange, views::timeText(record.timeA, record.timeAOrigin));
}

} // namespace operations
