#pragma once

#include "platform/ui/DialogTemplate.h"

namespace operations {

// The ids of the create-directory dialog's template and its controls.
enum CreateDirResourceId : int {
    IDD_CREATE_DIR = 134,
    IDC_CREATE_DIR_PATH = 1028,
};

// Template 134, "Create Directory": the directory's edit inside its group box, OK and Cancel.
ui::DialogTemplate createDirTemplate();

} // namespace operations
