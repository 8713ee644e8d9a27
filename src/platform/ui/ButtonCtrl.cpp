/*
 * Holds a button's check state and plays out a click on it. The style's type bits decide how click
 * changes the state, and the dialog supplies the radio group, since a button does not know its
 * neighbours.
 */
#include "platform/ui/ButtonCtrl.h"

#include "platform/ui/Dialog.h"

namespace ui {

bool ButtonCtrl::isRadioButton() const noexcept
{
    return buttonType() == BS_RADIOBUTTON || buttonType() == BS_AUTORADIOBUTTON;
}

bool ButtonCtrl::isCheckBox() const noexcept
{
    return buttonType() == BS_CHECKBOX || buttonType() == BS_AUTOCHECKBOX;
}

void ButtonCtrl::SetCheck(UINT check)
{
    if (check == check_)
        return;
    check_ = check;
    changed(check_ == BST_CHECKED ? u"checked" : check_ == BST_UNCHECKED ? u"unchecked" : u"indeterminate");
}

BOOL ButtonCtrl::click()
{
    if (!usable() || isGroupBox())
        return win::FALSE;
    if (buttonType() == BS_AUTOCHECKBOX) {
        // An indeterminate box becomes checked, as only a checked one is cleared.
        SetCheck(check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    } else if (buttonType() == BS_AUTORADIOBUTTON) {
        // The others are cleared first, so two buttons of a group are not checked at once on the
        // way.
        for (ButtonCtrl* other : dialog().radioGroupOf(*this)) {
            if (other != this)
                other->SetCheck(BST_UNCHECKED);
        }
        SetCheck(BST_CHECKED);
    }
    // Sent last, so that the dialog's handler reads the new state.
    notifyDialog(BN_CLICKED);
    return win::TRUE;
}

std::u16string ButtonCtrl::describeValue() const
{
    const std::u16string checked = check_ == BST_CHECKED ? u" checked" : check_ == BST_UNCHECKED ? u" unchecked" : u" indeterminate";
    if (isCheckBox())
        return u"check box " + quoted(GetWindowText()) + checked;
    if (isRadioButton())
        return u"radio " + quoted(GetWindowText()) + checked;
    if (isGroupBox())
        return u"group box " + quoted(GetWindowText());
    return u"button " + quoted(GetWindowText());
}

} // namespace ui
