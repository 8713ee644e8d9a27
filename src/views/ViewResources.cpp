/*
 * Describes the views' dialogs and animations in code and hands them out as one resource module.
 * The wait dialog comes plain or with a Cancel button, and the overwrite question comes in a short
 * form or one with a third choice. Positions are in dialog units and fixed by hand, so changing
 * one control's height means moving those below it and resizing the dialog.
 */
#include "views/ViewResources.h"

#include "phone/StringTable.h"
#include "platform/ui/MessageBox.h"

namespace views {
namespace {

using namespace ui;

// A popup with a caption and a modal frame, 214 by 81 dialog units, visible as soon as it is made. The
// animation sits between heading and body and the bar along the bottom, so that taking either away
// leaves no gap once what is below has moved up.
DialogTemplate animDialogTemplate()
{
    // Top to bottom, the heading ends at 15, the animation spans 18 to 43, the body 46 to 62 and
    // the bar 66 to 74, leaving 7 units below. There is no system menu and no button, so the
    // window offers the user no way to close it.
    return {IDD_ANIM_DIALOG,
            {},
            dialogRect(0, 0, 214, 81),
            WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE,
            {},
            {{ControlClass::staticControl, IDC_WAIT_HEADING, dialogRect(7, 7, 200, 8),
              phone::loadString(phone::IDS_WAIT_HEADING_PLACEHOLDER), SS_CENTER},
             {ControlClass::animation, IDC_WAIT_ANIMATION, dialogRect(20, 18, 174, 25), {}, ACS_TRANSPARENT},
             {ControlClass::staticControl, IDC_WAIT_BODY, dialogRect(7, 46, 200, 16),
              phone::loadString(phone::IDS_WAIT_BODY_PLACEHOLDER), SS_CENTER},
             {ControlClass::progressBar, IDC_WAIT_PROGRESS, dialogRect(7, 66, 200, 8), {}, PBS_SMOOTH | WS_BORDER}}};
}

// The same window with a Cancel button under the bar, for a transfer that can be stopped.
DialogTemplate cancellableAnimDialogTemplate()
{
    DialogTemplate result = animDialogTemplate();
    result.id = IDD_CANCELLABLE_ANIM_DIALOG;
    // The 18 extra units hold the button, which spans 80 to 94. Its left edge of 82 centres it:
    // (214 - 50) / 2.
    result.rect = dialogRect(0, 0, 214, 99);
    // With the id IDCANCEL, the Esc key acts like a press of this button.
    result.controls.push_back({ControlClass::button, IDCANCEL, dialogRect(82, 80, 50, 14),
                               phone::loadString(phone::IDS_CANCEL_TRANSFER), BS_PUSHBUTTON | WS_TABSTOP});
    return result;
}

DialogTemplate confirmTemplate()
{
    // "No" has the id IDCANCEL, so Esc and the caption's close button give the same answer, while
    // Enter defaults to "Yes". The two buttons span 79 to 193, leaving 79 units on either side.
    // WS_GROUP on "Yes" starts a new group, which keeps the arrow keys from moving between the
    // check box and the buttons.
    return {IDD_CONFIRM,
            phone::loadString(phone::IDS_SELECT_SAVE_LOCATION),
            dialogRect(0, 0, 272, 63),
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
            {},
            {{ControlClass::staticControl, IDC_CONFIRM_ICON, dialogRect(7, 7, 21, 20), {}, SS_ICON},
             {ControlClass::staticControl, IDC_CONFIRM_MESSAGE, dialogRect(36, 7, 229, 24), {}, SS_LEFT},
             {ControlClass::button, IDC_ALWAYS_OVERWRITE, dialogRect(36, 32, 229, 10),
              phone::loadString(phone::IDS_ALWAYS_OVERWRITE), BS_AUTOCHECKBOX | WS_TABSTOP},
             {ControlClass::button, IDOK, dialogRect(79, 44, 50, 14), phone::loadString(phone::IDS_CONFIRM_YES),
              BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
             {ControlClass::button, IDCANCEL, dialogRect(143, 44, 50, 14), phone::loadString(phone::IDS_CONFIRM_NO),
              BS_PUSHBUTTON | WS_TABSTOP}}};
}

DialogTemplate confirmForRestTemplate()
{
    // The message is 8 units taller than in the short form, so the check box, the buttons and the
    // dialog's bottom edge all sit 8 lower. The check box keeps the id IDC_ALWAYS_OVERWRITE
    // although its text differs, so the same id reads it in both dialogs. "Yes" and "No" move left
    // to make room for the third button, with gaps of 10 units.
    return {IDD_CONFIRM_FOR_REST,
            phone::loadString(phone::IDS_SELECT_SAVE_LOCATION),
            dialogRect(0, 0, 272, 71),
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
            {},
            {{ControlClass::staticControl, IDC_CONFIRM_ICON, dialogRect(7, 7, 21, 20), {}, SS_ICON},
             {ControlClass::staticControl, IDC_CONFIRM_MESSAGE, dialogRect(36, 7, 229, 32), {}, SS_LEFT},
             {ControlClass::button, IDC_ALWAYS_OVERWRITE, dialogRect(36, 40, 229, 10),
              phone::loadString(phone::IDS_SAME_FOR_REST), BS_AUTOCHECKBOX | WS_TABSTOP},
             {ControlClass::button, IDOK, dialogRect(51, 52, 50, 14), phone::loadString(phone::IDS_CONFIRM_YES),
              BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
             {ControlClass::button, IDCANCEL, dialogRect(111, 52, 50, 14), phone::loadString(phone::IDS_CONFIRM_NO),
              BS_PUSHBUTTON | WS_TABSTOP},
             {ControlClass::button, IDC_ONLY_IF_NEWER, dialogRect(171, 52, 60, 14),
              phone::loadString(phone::IDS_ONLY_IF_NEWER), BS_PUSHBUTTON | WS_TABSTOP}}};
}

ResourceModule makeViewResources()
{
    ResourceModule module;
    module.addDialog(animDialogTemplate())
        .addDialog(cancellableAnimDialogTemplate()).addDialog(confirmTemplate()).addDialog(confirmForRestTemplate());
    module.addAnimation({IDR_AVI_GENERAL, 260, 40, 17, 10})
        .addAnimation({IDR_AVI_READ, 260, 40, 3, 10})
        .addAnimation({IDR_AVI_DELETE_TREE, 260, 40, 3, 10})
        .addAnimation({IDR_AVI_WRITE, 260, 40, 3, 10});
    return module;
}

} // namespace

const ui::ResourceModule& viewResources()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The texts are loaded at that moment and not again.
    static const ResourceModule module = makeViewResources();
    return module;
}

} // namespace views
