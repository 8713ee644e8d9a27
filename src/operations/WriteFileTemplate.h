#pragma once

#include "platform/ui/DialogTemplate.h"

namespace operations {

// The ids of the write-file dialog's template and its controls.
enum WriteFileResourceId : int {
    IDD_WRITE_FILE = 135,
    IDC_LOCAL_FILE = 1029,
    IDC_PHONE_PATH = 1030,
    IDC_CLEAN_UP_CLOSE = 1032, // to 1035 Revert
    IDC_CLEAN_UP_DISCARD = 1033,
    IDC_CLEAN_UP_TRUNCATE = 1034,
    IDC_CLEAN_UP_REVERT = 1035,
    IDC_BUFFERING_PROHIBIT = 1036,
    IDC_BUFFERING_ALLOW = 1037,
    IDC_MASK_UNRESTRICTED = 1038, // to 1042 Remote Link
    IDC_MASK_PERMANENT = 1039,
    IDC_MASK_READ_ONLY = 1040,
    IDC_MASK_SYSTEM_PERMANENT = 1041,
    IDC_MASK_REMOTE_LINK = 1042,
    IDC_OVERWRITE_ALLOWED = 1044,
    IDC_DATE_USE_PHONE = 1045,
    IDC_DATE_USE_PC = 1046,
    IDC_DATE_CUSTOM = 1047,
    IDC_CUSTOM_GROUP = 1049,
    IDC_BROWSE = 1056,
    IDC_CUSTOM_TIME = 1068,
    IDC_CUSTOM_DATE = 1069,
    // Labels and group boxes that nothing refers to.
    IDC_STATIC = -1,
};

// Template 135, "Write File to Phone". Each radio group starts at a WS_GROUP button and ends at the next
// WS_GROUP control, so the group boxes between the groups carry WS_GROUP.
ui::DialogTemplate writeFileTemplate();

} // namespace operations
