/*
 * Builds the two item-file dialogs as data: each public function returns a template with an id,
 * caption, rectangle, style and control list. The helpers fix the size and basic style of a label,
 * an edit or a push button, so a dialog chooses little more than ids, texts and positions. Texts
 * are loaded anew on each call, and no state is kept between calls.
 */
#include "operations/ItemFileTemplates.h"

#include "phone/StringTable.h"
#include "platform/ui/MessageBox.h"

namespace operations {
namespace {

using namespace ui;

constexpr int kLabel = -1; // labels that nothing refers to

ControlTemplate label(int y, phone::StringId text)
{
    return {ControlClass::staticControl, kLabel, dialogRect(7, y, 240, 8), phone::loadString(text), SS_LEFT};
}

ControlTemplate edit(int id, int y)
{
    return {ControlClass::edit, id, dialogRect(7, y, 194, 12), {}, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP};
}

// `style` brings the button kind and, for OK, WS_GROUP; the tab stop is added here for every
// button.
ControlTemplate button(int id, int x, int y, phone::StringId text, DWORD style)
{
    return {ControlClass::button, id, dialogRect(x, y, 50, 14), phone::loadString(text), style | WS_TABSTOP};
}

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

} // namespace

// The row fills the width of 263: the edit ends at 7 + 194 = 201, Browse runs from 206 to 256, and
// a margin of 7 is left.
DialogTemplate writeItemFileTemplate()
{
    return {IDD_WRITE_ITEM_FILE,
            phone::loadString(phone::IDS_WRITE_ITEM_FILE_CAPTION),
            dialogRect(0, 0, 263, 96),
            kDialogStyle,
            {},
            {label(7, phone::IDS_ITEM_LOCAL_FILE_LABEL),
             edit(IDC_ITEM_FIRST_EDIT, 18),
             button(IDC_ITEM_BROWSE, 206, 17, phone::IDS_BROWSE, BS_PUSHBUTTON),
             label(36, phone::IDS_ITEM_PHONE_PATH_LABEL),
             edit(IDC_ITEM_SECOND_EDIT, 47),
             {ControlClass::button, IDC_ITEM_OVERWRITE_ALLOWED, dialogRect(7, 63, 100, 10),
              phone::loadString(phone::IDS_OVERWRITE_ALLOWED), BS_AUTOCHECKBOX | WS_TABSTOP},
             button(IDOK, 151, 77, phone::IDS_DIALOG_OK, BS_DEFPUSHBUTTON | WS_GROUP),
             button(IDCANCEL, 206, 77, phone::IDS_DIALOG_CANCEL, BS_PUSHBUTTON)}};
}

// With no overwrite box, the last row moves up from 77 to 63 and the height drops by the same 14,
// from 96 to 82. Browse stands beside the second edit, which holds the PC path here.
DialogTemplate copyItemFileTemplate()
{
    return {IDD_COPY_ITEM_FILE,
            phone::loadString(phone::IDS_COPY_ITEM_FILE_CAPTION),
            dialogRect(0, 0, 263, 82),
            kDialogStyle,
            {},
            {label(7, phone::IDS_ITEM_PHONE_PATH_LABEL),
             edit(IDC_ITEM_FIRST_EDIT, 18),
             label(36, phone::IDS_ITEM_LOCAL_FILE_LABEL),
             edit(IDC_ITEM_SECOND_EDIT, 47),
             button(IDC_ITEM_BROWSE, 206, 46, phone::IDS_BROWSE, BS_PUSHBUTTON),
             button(IDOK, 151, 63, phone::IDS_DIALOG_OK, BS_DEFPUSHBUTTON | WS_GROUP),
             button(IDCANCEL, 206, 63, phone::IDS_DIALOG_CANCEL, BS_PUSHBUTTON)}};
}

} // namespace operations
