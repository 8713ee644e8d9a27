#pragma once

#include "platform/ui/DialogTemplate.h"

namespace operations {

// The ids of the copy-from-phone dialog's template and its controls.
enum ReadFileResourceId : int {
    IDD_READ_FILE = 136,
    IDC_READ_PHONE_FILE = 201,
    IDC_READ_LOCAL_PATH = 1030,
    IDC_READ_BROWSE = 1056,
};

// Template 136, "Copy File from Phone": the phone file after "File:", the destination's edit and
// Browse..., OK and Cancel.
ui::DialogTemplate readFileTemplate();

} // namespace operations
