#pragma once

#include "platform/ui/DialogTemplate.h"

namespace operations {

// The ids of the create-link dialog's template and its controls.
enum CreateLinkResourceId : int {
    IDD_CREATE_LINK = 286,
    IDC_NEW_LINK_PATH = 258,
    IDC_EXISTING_PATH = 1029,
};

// Template 286, "Create Symbolic Link": the new link's path and the existing path it points to, each in
// its group box, then OK and Cancel.
ui::DialogTemplate createLinkTemplate();

} // namespace operations
