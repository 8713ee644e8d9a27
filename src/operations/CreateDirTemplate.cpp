/*
 * Describes the create-directory dialog as data: its frame, styles and four controls, with the
 * captions loaded from the string table on each call.
 */
#include "operations/CreateDirTemplate.h"

#include "phone/StringTable.h"
#include "platform/ui/MessageBox.h"

namespace operations {
namespace {

using namespace ui;

constexpr int kGroupBox = -1; // the group box that nothing refers to

} // namespace

DialogTemplate createDirTemplate()
{
    // The layout keeps a margin of 7: the group box ends at 7 + 236 = 243 of 250, the buttons at
    // 49 + 14 = 63 of 70. The buttons span 69 to 181, which leaves 69 on either side.
    return {IDD_CREATE_DIR,
            phone::loadString(phone::IDS_CREATE_DIR_CAPTION),
            dialogRect(0, 0, 250, 70),
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
            {},
            {{ControlClass::button, kGroupBox, dialogRect(7, 7, 236, 33), phone::loadString(phone::IDS_CREATE_DIR_GROUP),
              BS_GROUPBOX},
             {ControlClass::edit, IDC_CREATE_DIR_PATH, dialogRect(14, 20, 222, 12), {},
              ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
             {ControlClass::button, IDOK, dialogRect(69, 49, 50, 14), phone::loadString(phone::IDS_DIALOG_OK),
              BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
             {ControlClass::button, IDCANCEL, dialogRect(131, 49, 50, 14), phone::loadString(phone::IDS_DIALOG_CANCEL),
              BS_PUSHBUTTON | WS_TABSTOP}}};
}

} // namespace operations
