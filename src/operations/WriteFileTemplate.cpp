/*
 * Builds the write-file dialog as data: a caption, a frame and a flat list of controls that a
 * dialog can be created from. Small helpers fill in the class, size and styles that similar
 * controls share, and every caption comes from the string table. The order of the list matters as
 * much as the coordinates, because it decides the tab order and where each radio group begins and
 * ends.
 */
#include "operations/WriteFileTemplate.h"

#include "phone/StringTable.h"
#include "platform/ui/MessageBox.h"

namespace operations {
namespace {

using namespace ui;

// Takes no height because a label is one line of 8 units. All labels share IDC_STATIC, so code
// cannot address one by its id.
ControlTemplate label(int x, int y, int width, phone::StringId text)
{
    return {ControlClass::staticControl, IDC_STATIC, dialogRect(x, y, width, 8), phone::loadString(text), SS_LEFT};
}

// Takes a whole rectangle because the boxes differ in height. Passing WS_GROUP in `style` makes
// the box end the radio group listed before it. The box is only a sibling drawn around its radios
// and does not own or group them.
ControlTemplate groupBox(int id, RECT rect, phone::StringId text, DWORD style = 0)
{
    return {ControlClass::button, id, rect, phone::loadString(text), BS_GROUPBOX | style};
}

// An auto radio button clears the others of its group when it is chosen. Only the first radio of a
// group may be given WS_GROUP, or the group would split and two choices could be set at once.
ControlTemplate radio(int id, int x, int y, int width, phone::StringId text, DWORD style = 0)
{
    return {ControlClass::button, id, dialogRect(x, y, width, 10), phone::loadString(text), BS_AUTORADIOBUTTON | style};
}

// Both edits share one column: they run from 55 to 201, after the labels that end at 53 and before
// the Browse button at 206. ES_AUTOHSCROLL lets a path be longer than the visible box.
ControlTemplate edit(int id, int y)
{
    return {ControlClass::edit, id, dialogRect(55, y, 146, 12), {}, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP};
}

} // namespace

DialogTemplate writeFileTemplate()
{
    // For the first control of a group. The Tab key enters the group there, and the arrow keys
    // move within it.
    const DWORD firstOfGroup = WS_GROUP | WS_TABSTOP;
    // Positions are in dialog units with a margin of 7: the wide boxes run from 7 to 256 of 263,
    // and the buttons end at 210 of 217. A control moved or added must keep to this and stay in
    // its own group's stretch of the list.
    return {IDD_WRITE_FILE,
            phone::loadString(phone::IDS_WRITE_FILE_CAPTION),
            dialogRect(0, 0, 263, 217),
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
            {},
            {label(7, 9, 46, phone::IDS_WRITE_LOCAL_FILE_LABEL),
             edit(IDC_LOCAL_FILE, 7),
             {ControlClass::button, IDC_BROWSE, dialogRect(206, 6, 50, 14), phone::loadString(phone::IDS_BROWSE),
              BS_PUSHBUTTON | WS_TABSTOP},
             label(7, 27, 46, phone::IDS_WRITE_PHONE_PATH_LABEL),
             edit(IDC_PHONE_PATH, 25),
             {ControlClass::button, IDC_OVERWRITE_ALLOWED, dialogRect(55, 41, 100, 10),
              phone::loadString(phone::IDS_OVERWRITE_ALLOWED), BS_AUTOCHECKBOX | firstOfGroup},

             groupBox(IDC_STATIC, dialogRect(7, 55, 249, 86), phone::IDS_FILE_ATTRIBUTES_GROUP, WS_GROUP),
             groupBox(IDC_STATIC, dialogRect(13, 66, 78, 70), phone::IDS_ATTRIBUTE_MASK_GROUP),
             radio(IDC_MASK_UNRESTRICTED, 19, 77, 68, phone::IDS_MASK_UNRESTRICTED, firstOfGroup),
             radio(IDC_MASK_PERMANENT, 19, 89, 68, phone::IDS_MASK_PERMANENT),
             radio(IDC_MASK_READ_ONLY, 19, 101, 68, phone::IDS_MASK_READ_ONLY),
             radio(IDC_MASK_SYSTEM_PERMANENT, 19, 113, 68, phone::IDS_MASK_SYSTEM_PERMANENT),
             radio(IDC_MASK_REMOTE_LINK, 19, 125, 68, phone::IDS_MASK_REMOTE_LINK),

             groupBox(IDC_STATIC, dialogRect(95, 66, 74, 70), phone::IDS_BUFFERING_GROUP, WS_GROUP),
             radio(IDC_BUFFERING_PROHIBIT, 101, 77, 64, phone::IDS_BUFFERING_PROHIBIT, firstOfGroup),
             radio(IDC_BUFFERING_ALLOW, 101, 89, 64, phone::IDS_BUFFERING_ALLOW),

             groupBox(IDC_STATIC, dialogRect(173, 66, 77, 70), phone::IDS_CLEAN_UP_GROUP, WS_GROUP),
             radio(IDC_CLEAN_UP_CLOSE, 179, 77, 66, phone::IDS_CLEAN_UP_CLOSE, firstOfGroup),
             radio(IDC_CLEAN_UP_DISCARD, 179, 89, 66, phone::IDS_CLEAN_UP_DISCARD),
             radio(IDC_CLEAN_UP_TRUNCATE, 179, 101, 66, phone::IDS_CLEAN_UP_TRUNCATE),
             radio(IDC_CLEAN_UP_REVERT, 179, 113, 66, phone::IDS_CLEAN_UP_REVERT),

             groupBox(IDC_STATIC, dialogRect(7, 145, 249, 46), phone::IDS_CHANGE_DATE_GROUP, WS_GROUP),
             radio(IDC_DATE_USE_PHONE, 13, 157, 56, phone::IDS_DATE_USE_PHONE, firstOfGroup),
             radio(IDC_DATE_USE_PC, 13, 171, 56, phone::IDS_DATE_USE_PC),
             // The custom choice has no text of its own: the "Custom" box beside it names it.
             {ControlClass::button, IDC_DATE_CUSTOM, dialogRect(72, 165, 10, 10), {}, BS_AUTORADIOBUTTON},
             groupBox(IDC_CUSTOM_GROUP, dialogRect(84, 152, 166, 34), phone::IDS_DATE_CUSTOM_GROUP, WS_GROUP),
             {ControlClass::dateTimePicker, IDC_CUSTOM_DATE, dialogRect(90, 164, 74, 14), {},
              DTS_SHORTDATEFORMAT | WS_TABSTOP},
             {ControlClass::dateTimePicker, IDC_CUSTOM_TIME, dialogRect(170, 164, 74, 14), {},
              DTS_TIMEFORMAT | WS_TABSTOP},

             {ControlClass::button, IDOK, dialogRect(76, 196, 50, 14), phone::loadString(phone::IDS_DIALOG_OK),
              BS_DEFPUSHBUTTON | firstOfGroup},
             {ControlClass::button, IDCANCEL, dialogRect(136, 196, 50, 14),
              phone::loadString(phone::IDS_DIALOG_CANCEL), BS_PUSHBUTTON | WS_TABSTOP}}};
}

} // namespace operations
