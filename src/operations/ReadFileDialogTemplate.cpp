/*
 * Builds the template of the dialog that copies a phone file to the PC, as plain data in dialog
 * units. Two small helpers fix what the labels share and what the buttons share, and
 * readFileTemplate puts their results between the phone-file text and the destination edit, both
 * of which start empty.
 */
#include "operations/ReadFileDialogTemplate.h"

#include "phone/StringTable.h"
#include "platform/ui/MessageBox.h"

namespace operations {
namespace {

using namespace ui;

constexpr int kLabel = -1; // labels that nothing refers to

ControlTemplate label(int y, phone::StringId text)
{
    return {ControlClass::staticControl, kLabel, dialogRect(7, y, 36, 8), phone::loadString(text), SS_LEFT};
}

ControlTemplate button(int id, int x, int y, phone::StringId text, DWORD style)
{
    return {ControlClass::button, id, dialogRect(x, y, 50, 14), phone::loadString(text), style | WS_TABSTOP};
}

} // namespace

DialogTemplate readFileTemplate()
{
    // The right edges line up at 256, which leaves a margin of 7 in the width of 263: 45 + 211 for
    // the phone file, 206 + 50 for Browse... and Cancel.
    return {IDD_READ_FILE,
            phone::loadString(phone::IDS_READ_FILE_CAPTION),
            dialogRect(0, 0, 263, 67),
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
            {},
            {label(9, phone::IDS_READ_FILE_LABEL),
             {ControlClass::staticControl, IDC_READ_PHONE_FILE, dialogRect(45, 9, 211, 8), {}, SS_LEFT},
             label(27, phone::IDS_READ_LOCAL_PATH_LABEL),
             {ControlClass::edit, IDC_READ_LOCAL_PATH, dialogRect(45, 25, 156, 12), {},
              ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
             button(IDC_READ_BROWSE, 206, 24, phone::IDS_BROWSE, BS_PUSHBUTTON),
             button(IDOK, 151, 46, phone::IDS_DIALOG_OK, BS_DEFPUSHBUTTON | WS_GROUP),
             button(IDCANCEL, 206, 46, phone::IDS_DIALOG_CANCEL, BS_PUSHBUTTON)}};
}

} // namespace operations
