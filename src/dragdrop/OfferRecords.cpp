#include "dragdrop/OfferRecords.h"

#include "dragdrop/CDragEx.h"
#include "dragdrop/COleDataSourceEx.h"
#include "operations/KeptDates.h"
#include "platform/com/LockedBlock.h"
#include "platform/shell/DropFiles.h"
#include "views/DirItem.h"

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

bool offerRecords(const std::vector<const views::CDirItem*>& records, CDragEx* dragSource,
    com::CLIPFORMAT privateFormat, COleDataSourceEx& dataSource, DraggedDates dates)
{
    if (dragSource)
        dragSource->ClearFiles();
    std::u16string names;
    for (const views::CDirItem* record : records) {
        names += record->path;
        names += u'\0';
        if (dragSource)
            dragSource->AddFile(record->path, dates == DraggedDates::kept
                    ? operations::recordModifiedMoment(*record, operations::systemClock())
                    : std::nullopt);
    }
    names += u'\0';
    const com::HGLOBAL block = privateFormatBlock(names);
    if (!block)
        return false;
    dataSource.CacheGlobalData(privateFormat, block);
    if (dragSource)
        dragSource->PrepareDataSource(dataSource);
    return true;
}

} // namespace dragdrop
