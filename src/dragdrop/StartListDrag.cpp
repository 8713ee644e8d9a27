/*
 * Turns a press on a list row into a drag: the selected records are filtered by the pressed row's
 * type, put into a data source, and dragged from there.
 */
#include "dragdrop/StartListDrag.h"

#include "dragdrop/CDragEx.h"
#include "dragdrop/COleDataSourceEx.h"
#include "dragdrop/OfferRecords.h"
#include "platform/com/DropTarget.h"
#include "platform/ui/ListView.h"
#include "views/KIVListCtrl.h"

#include <vector>

namespace dragdrop {

void startListDrag(views::CKIVListCtrl& list, int row, CDragEx* dragSource, com::CLIPFORMAT privateFormat,
    desktop::Desktop& desktop, DraggedDates dates)
{
    const views::CDirItem* pressed = list.recordAt(row);
    if (!pressed || (pressed->type != views::kFile && pressed->type != views::kItemFile))
        return;
    // Done before selectedRecords is read, so that the pressed row is among the dragged ones.
    list.SetItemState(row, ui::LVIS_SELECTED, ui::LVIS_SELECTED);

    const bool everyRow = pressed->type == views::kItemFile;
    std::vector<const views::CDirItem*> dragged;
    // With a file pressed, a selection of two files and one item file drags two records; with the
    // item file pressed, all three.
    for (const views::CDirItem* record : list.selectedRecords())
        if (record && (record->type == views::kFile || everyRow))
            dragged.push_back(record);

    COleDataSourceEx dataSource(dragSource);
    if (!offerRecords(dragged, dragSource, privateFormat, dataSource, dates))
        return;
    ui::RECT startRect;
    (void)list.GetItemRect(row, &startRect);
    // A move to the shell deletes nothing on the phone, so the effect does not matter here.
    (void)dataSource.DoDragDrop(desktop, com::DROPEFFECT_COPY | com::DROPEFFECT_MOVE, &startRect);
}

} // namespace dragdrop
