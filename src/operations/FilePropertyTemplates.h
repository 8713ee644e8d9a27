#pragma once

#include "operations/WriteFileTemplate.h"
#include "platform/ui/DialogTemplate.h"

namespace operations {

// The ids of the property pages' templates and their controls. The Attributes page's radio buttons are
// the write-file dialog's (IDC_MASK_UNRESTRICTED and on).
enum FilePropertyResourceId : int {
    IDD_FILE_TIME = 107,
    IDD_FILE_INFO = 287,
    IDD_FILE_ATTRIBUTES = 288,

    // File Info: the values after their labels.
    IDC_INFO_FILENAME = 201,
    IDC_INFO_SIZE = 202,
    IDC_INFO_DATE = 203,
    IDC_INFO_LINKS = 204,
    IDC_INFO_MODE = 205,
    IDC_INFO_LINKS_LABEL = 264,
    IDC_INFO_MODE_LABEL = 265,
    IDC_INFO_TARGET_LABEL = 279,
    IDC_INFO_TARGET = 280,

    // Attributes: the group boxes.
    IDC_MASK_GROUP = 229,
    IDC_BUFFERING_GROUP = 230,
    IDC_CLEAN_UP_GROUP = 231,

    // Time: each group's three radios (don't change, use the PC's time, the pickers' date) and pickers.
    IDC_CHANGE_DONT_CHANGE = 259,
    IDC_CHANGE_USE_PC = 260,
    IDC_CHANGE_CUSTOM = 261,
    IDC_CHANGE_TIME = 262,
    IDC_CHANGE_DATE = 263,
    IDC_ACCESSED_GROUP = 266,
    IDC_MODIFIED_GROUP = 267,
    IDC_MODIFIED_DONT_CHANGE = 1048,
    IDC_MODIFIED_USE_PC = 1050,
    IDC_MODIFIED_CUSTOM = 1051,
    IDC_ACCESSED_DONT_CHANGE = 1053,
    IDC_ACCESSED_USE_PC = 1054,
    IDC_ACCESSED_CUSTOM = 1055,
    IDC_MODIFIED_TIME = 1070,
    IDC_MODIFIED_DATE = 1071,
    IDC_ACCESSED_TIME = 1072,
    IDC_ACCESSED_DATE = 1073,
};

// The pages' templates, children of their sheet. The Target line starts hidden.
ui::DialogTemplate fileInfoTemplate();
ui::DialogTemplate fileAttributesTemplate();
// Each group's radio buttons run from its "Don't Change" (WS_GROUP) to its time picker (WS_GROUP).
ui::DialogTemplate fileTimeTemplate();

} // namespace operations
