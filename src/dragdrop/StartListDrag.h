#pragma once

#include "platform/com/DataObject.h"

namespace desktop {
class Desktop;
}
namespace views {
class CKIVListCtrl;
}

namespace dragdrop {

class CDragEx;

// Drags the selected rows of the list out, after a left press on `row` (a file or an item file; any other
// row starts nothing). A press on a file drags the selected files only, a press on an item file every
// selected row. The drag offers the rows' phone paths at once under `privateFormat` and, when there is a
// drag source (it may be null), the virtual files rendered on demand; the drop's effect is not used. The
// drag source keeps the dragged files until the next drag. With `kept`, each virtual file tells the PC the
// row's modified time, for its copy.
enum class DraggedDates { copyTime, kept };
void startListDrag(views::CKIVListCtrl& list, int row, CDragEx* dragSource, com::CLIPFORMAT privateFormat,
    desktop::Desktop& desktop, DraggedDates dates = DraggedDates::copyTime);

} // namespace dragdrop
