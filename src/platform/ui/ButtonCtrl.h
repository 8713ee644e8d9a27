#pragma once

#include "platform/ui/DialogControl.h"

namespace ui {

// A button of any kind the style names: push button, default push button, check box, radio button or
// group box (which frames others and cannot be clicked). Automatic check boxes and radio buttons change
// their own state when clicked; the others leave that to the dialog's handler.
class ButtonCtrl : public DialogControl {
public:
    using DialogControl::DialogControl;

    UINT buttonType() const noexcept { return style() & BS_TYPEMASK; }
    bool isRadioButton() const noexcept;
    bool isCheckBox() const noexcept;
    bool isGroupBox() const noexcept { return buttonType() == BS_GROUPBOX; }

    UINT GetCheck() const noexcept { return check_; }
    void SetCheck(UINT check);

    // What a person's click does: an automatic check box toggles, an automatic radio button is checked
    // and the others of its group are cleared; then BN_CLICKED reaches the dialog. FALSE, with nothing
    // done, for a button that cannot be clicked (hidden, disabled, or a group box).
    BOOL click();

protected:
    std::u16string describeValue() const override;

private:
    UINT check_ = BST_UNCHECKED;
};

} // namespace ui
