#include "dragdrop/StartListDrag.h"

#include "operations/KeptDates.h"

#include "dragdrop/CDragEx.h"
#include "dragdrop/COleDataSourceEx.h"
#include "platform/com/DropTarget.h"
#include "platform/com/LockedBlock.h"
#include "platform/shell/DropFiles.h"
#include "platform/ui/ListView.h"
#include "views/KIVListCtrl.h"

#include <cstring>
#include <string>

namespace dragdrop {

namespace {

// The private format's block: a dropped-file list header, then the names, each ended by a NUL, and one
// more NUL. The names are joined with NULs directly, so a phone path holding ";" stays whole. Null when
// memory runs out.
com::HGLOBAL privateFormatBlock(const std::u16string& names)
{
    const std::size_t bytes = sizeof(shell::DROPFILES) + names.size() * sizeof(char16_t);
    const com::HGLOBAL block = com::GlobalAlloc(com::GMEM_FIXED, bytes);
    if (!block)
        return nullptr;
    const com::LockedBlock locked(block);
    if (!locked.bytes()) {
        com::GlobalFree(block);
        return nullptr;
    }
    const shell::DROPFILES header; // names at offset 20, in UTF-16; no point
    std::memcpy(locked.bytes(), &header, sizeof header);
    std::memcpy(locked.bytes() + sizeof header, names.data(), names.size() * sizeof(char16_t));
    return block;
}

} // namespace

void startListDrag(views::CKIVListCtrl& list, int row, CDragEx* dragSource, com::CLIPFORMAT privateFormat,
    desktop::Desktop& desktop, DraggedDates dates)
{
    const views::CDirItem* pressed = list.recordAt(row);
    if (!pressed || (pressed->type != views::kFile && pressed->type != views::kItemFile))
        return;
    list.SetItemState(row, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    if (dragSource)
        dragSource->ClearFiles();

    const bool everyRow = pressed->type == views::kItemFile;
    std::u16string names;
    for (const views::CDirItem* record : list.selectedRecords()) {
        if (!record || (record->type != views::kFile && !everyRow))
            continue;
        names += record->path;
        names += u'\0';
        if (dragSource)
            dragSource->AddFile(record->path, dates == DraggedDates::kept
                    ? operations::recordModifiedMoment(*record, operations::systemClock())
                    : std::nullopt);
    }
    names += u'\0';

    COleDataSourceEx dataSource(dragSource);
    const com::HGLOBAL block = privateFormatBlock(names);
    if (!block)
        return;
    dataSource.CacheGlobalData(privateFormat, block);
    ui::RECT startRect;
    (void)list.GetItemRect(row, &startRect);
    if (dragSource)
        dragSource->PrepareDataSource(dataSource);
    // A move to the shell deletes nothing on the phone, so the effect does not matter here.
    (void)dataSource.DoDragDrop(desktop, com::DROPEFFECT_COPY | com::DROPEFFECT_MOVE, &startRect);
}

} // namespace dragdrop
