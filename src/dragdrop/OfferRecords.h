#pragma once

#include "dragdrop/StartListDrag.h"
#include "platform/com/DataObject.h"

#include <vector>

namespace views {
struct CDirItem;
}

namespace dragdrop {

class CDragEx;
class COleDataSourceEx;

// Makes `dataSource` offer `records` as a drag of them offers them: their phone paths at once under
// `privateFormat`, and, when there is a drag source (it may be null), the virtual files rendered on demand
// from the source's file list, which is replaced by these records. False, with nothing offered, when memory
// runs out.
bool offerRecords(const std::vector<const views::CDirItem*>& records, CDragEx* dragSource,
    com::CLIPFORMAT privateFormat, COleDataSourceEx& dataSource, DraggedDates dates);

} // namespace dragdrop
