#pragma once

#include "platform/ui/DialogTemplate.h"

namespace operations {

// The ids of the two item-file dialogs' templates and their controls. Both put the first path in edit
// 1029 and the second in edit 1030.
enum ItemFileResourceId : int {
    IDD_COPY_ITEM_FILE = 290,
    IDD_WRITE_ITEM_FILE = 291,
    IDC_ITEM_FIRST_EDIT = 1029,
    IDC_ITEM_SECOND_EDIT = 1030,
    IDC_ITEM_OVERWRITE_ALLOWED = 1044,
    IDC_ITEM_BROWSE = 1056,
};

// Template 291, "Copy Item File to Phone from PC": the local files (1029) with Browse... beside them, the
// phone directory (1030) and "Overwrite Allowed".
ui::DialogTemplate writeItemFileTemplate();

// Template 290, "Copy Item File from Phone": the item's phone path (1029), the PC path (1030) with
// Browse... beside it.
ui::DialogTemplate copyItemFileTemplate();

} // namespace operations
