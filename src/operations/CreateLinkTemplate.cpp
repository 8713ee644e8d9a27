/*
 * Describes the create-link dialog as data. Two small helpers build the repeated pairs of group
 * box and edit, so that both pairs share widths and styles and differ only in position, id and
 * caption.
 */
#include "operations/CreateLinkTemplate.h"

#include "phone/StringTable.h"
#include "platform/ui/MessageBox.h"

namespace operations {
namespace {

using namespace ui;

constexpr int kGroupBox = -1; // group boxes that nothing refers to

ControlTemplate groupBox(int y, phone::StringId text)
{
    return {ControlClass::button, kGroupBox, dialogRect(7, y, 236, 33), phone::loadString(text), BS_GROUPBOX};
}

// Place it 13 below the top of its group box, as 20 goes with 7 and 59 with 46.
ControlTemplate edit(int id, int y)
{
    return {ControlClass::edit, id, dialogRect(14, y, 222, 12), {}, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP};
}

} // namespace

DialogTemplate createLinkTemplate()
{
    // The first box ends at 7 + 33 = 40 and the second starts at 46. A change in height must also
    // move the buttons at 88 and the dialog's 109.
    return {IDD_CREATE_LINK,
            phone::loadString(phone::IDS_CREATE_LINK_CAPTION),
            dialogRect(0, 0, 250, 109),
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
            {},
            {groupBox(7, phone::IDS_NEW_LINK_PATH_GROUP),
             edit(IDC_NEW_LINK_PATH, 20),
             groupBox(46, phone::IDS_EXISTING_PATH_GROUP),
             edit(IDC_EXISTING_PATH, 59),
             {ControlClass::button, IDOK, dialogRect(69, 88, 50, 14), phone::loadString(phone::IDS_DIALOG_OK),
              BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
             {ControlClass::button, IDCANCEL, dialogRect(131, 88, 50, 14),
              phone::loadString(phone::IDS_DIALOG_CANCEL), BS_PUSHBUTTON | WS_TABSTOP}}};
}

} // namespace operations
