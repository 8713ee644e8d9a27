/*
 * Compares a dialog that is on screen with the template it was built from and with the present
 * state of its model. The child widgets that stand for controls are picked out by name, paired by
 * position with the template's entries and the model's controls, and each pair is checked for
 * name, kind, place, visibility, enabled state and, where it applies, text. Small helpers decide
 * which widget class suits an entry and bring both texts to the same form. Differences are
 * reported as test failures and the check goes on, except that a wrong number of widgets ends it
 * at once.
 */
#include "LayoutCheck.h"

#include "gui/dialogs/AnimationView.h"
#include "gui/dialogs/RadioMark.h"
#include "gui/dialogs/WxText.h"

#include "platform/desktop/DialogDriver.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/StaticCtrl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gui::testing {
namespace {

// The widget kind a person should see for a template entry, and whether `widget` is of it.
bool isWidgetFor(const ui::ControlTemplate& entry, wxWindow& widget)
{
    // The control class alone is not enough: a static can be a label or a picture, and a button
    // can be one of several widgets, so the style decides within the class.
    switch (entry.controlClass) {
    case ui::ControlClass::edit: return dynamic_cast<wxTextCtrl*>(&widget) != nullptr;
    case ui::ControlClass::staticControl:
        // The type is a number kept in the masked bits, not a flag of its own, so the whole field
        // is compared; testing single bits would mix up types that share them.
        if ((entry.style & ui::SS_TYPEMASK) == ui::SS_ICON)
            return dynamic_cast<wxStaticBitmap*>(&widget) != nullptr;
        return dynamic_cast<wxStaticText*>(&widget) != nullptr;
    case ui::ControlClass::button:
        switch (entry.style & ui::BS_TYPEMASK) {
        case ui::BS_GROUPBOX: return dynamic_cast<wxStaticBox*>(&widget) != nullptr;
        case ui::BS_CHECKBOX:
        case ui::BS_AUTOCHECKBOX: return dynamic_cast<wxCheckBox*>(&widget) != nullptr;
        case ui::BS_RADIOBUTTON:
        case ui::BS_AUTORADIOBUTTON:
            // A radio button without text is drawn by the project's own RadioMark, so the expected
            // class depends on the text as well as the style.
            if (entry.text.empty())
                return dynamic_cast<RadioMark*>(&widget) != nullptr;
            return dynamic_cast<wxRadioButton*>(&widget) != nullptr;
        default: return dynamic_cast<wxButton*>(&widget) != nullptr;
        }
    case ui::ControlClass::dateTimePicker:
        // In Win32 this style is made of more than one bit, one of which also has a meaning alone,
        // so all of them must be set before the picker counts as a time field.
        if ((entry.style & ui::DTS_TIMEFORMAT) == ui::DTS_TIMEFORMAT)
            return dynamic_cast<wxTextCtrl*>(&widget) != nullptr;
        return dynamic_cast<wxDatePickerCtrl*>(&widget) != nullptr;
    case ui::ControlClass::progressBar: return dynamic_cast<wxGauge*>(&widget) != nullptr;
    case ui::ControlClass::animation: return dynamic_cast<AnimationView*>(&widget) != nullptr;
    }
    // Reached for a class the switch does not know, which then fails the check instead of passing
    // unnoticed.
    return false;
}

// What the widget shows as its text: an edit's value, a label without its mnemonic marks.
std::u16string shownText(wxWindow& widget)
{
    // The edit is tried first because a wxTextCtrl is a wxControl too, and its label is not what a
    // person has typed in it.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(&widget))
        return fromWx(edit->GetValue());
    if (auto* control = dynamic_cast<wxControl*>(&widget))
        return fromWx(control->GetLabelText());
    return {};
}

// What the template's text looks like on screen: statics show it as it is, buttons without mnemonics.
std::u16string expectedText(const ui::DialogControl& control)
{
    // GetLabelText has removed the marks on the widget's side, so they go here as well: "&Yes" in
    // the model is compared as "Yes".
    if (control.controlClass() == ui::ControlClass::button)
        return desktop::withoutMnemonics(control.GetWindowText());
    return control.GetWindowText();
}

} // namespace

void expectLaidOutAsTemplate(wxWindow& window, const ui::Dialog& dialog, Frame frame)
{
    const ui::DialogTemplate& layout = dialog.dialogTemplate();
    if (frame == Frame::check) {
        // The template is in dialog units and is converted to pixels first. The client size is
        // compared, as the title bar and borders are not part of the template.
        const ui::RECT place = ui::MapDialogRect(layout.rect);
        EXPECT_EQ(window.GetClientSize(), wxSize(place.right - place.left, place.bottom - place.top));
    }
    // The controls' widgets in template order; the toolkit's helpers (a radio group's hidden member)
    // have names of their own.
    std::vector<wxWindow*> children;
    for (wxWindow* child : window.GetChildren()) {
        if (child->GetName().StartsWith("ctl-"))
            children.push_back(child);
    }
    // The loop below indexes the template by widget, so an extra widget would read past its end;
    // ASSERT leaves the function before that.
    ASSERT_EQ(children.size(), layout.controls.size());
    std::size_t index = 0;
    for (wxWindow* widget : children) {
        const ui::ControlTemplate& entry = layout.controls[index];
        const ui::DialogControl& control = *dialog.controls()[index];
        // Raised before the trace is built, so failure messages count entries from 1: the first
        // control is "entry 1".
        ++index;
        SCOPED_TRACE("control " + std::to_string(entry.id) + " (entry " + std::to_string(index) + ")");
        EXPECT_EQ(widget->GetName(), wxString::Format("ctl-%d", entry.id));
        EXPECT_TRUE(isWidgetFor(entry, *widget)) << widget->GetClassInfo()->GetClassName();
        const ui::RECT place = ui::MapDialogRect(entry.rect);
        EXPECT_EQ(widget->GetRect(), wxRect(place.left, place.top, place.right - place.left, place.bottom - place.top));
        EXPECT_EQ(widget->IsShown(), control.IsWindowVisible() != 0);
        EXPECT_EQ(widget->IsEnabled(), control.IsWindowEnabled() != 0);
        if (entry.controlClass != ui::ControlClass::dateTimePicker && entry.controlClass != ui::ControlClass::progressBar &&
            (entry.style & ui::SS_TYPEMASK) != ui::SS_ICON) {
            EXPECT_EQ(shownText(*widget), expectedText(control));
        }
    }
}

} // namespace gui::testing
