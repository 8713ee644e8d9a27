/*
 * Carries out scripted actions on dialogs and property sheets by typing into edits, clicking
 * buttons and sending WM_COMMAND or WM_CLOSE. Both perform functions return a problem as text and
 * an empty string for success, so the caller can decide whether to go on. The one for a sheet
 * handles page changes and the sheet's own buttons, and hands the rest to the one for a dialog
 * with the page shown. The menu functions just look entries up and leave it to the caller to judge
 * whether the entry itself can be chosen.
 */
#include "platform/desktop/DialogDriver.h"

#include "text/Decimal.h"
#include "platform/desktop/Shown.h"
#include "platform/ui/ButtonCtrl.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/EditCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"

namespace desktop {
namespace {

bool labelled(const ui::DialogControl& control, const std::u16string& label)
{
    return withoutMnemonics(control.GetWindowText()) == withoutMnemonics(label);
}

// The first edit after the static text or group box that carries the label.
ui::EditCtrl* editLabelled(const ui::Dialog& dialog, const std::u16string& label)
{
    bool afterLabel = false;
    for (const auto& control : dialog.controls()) {
        // Once the label is found the flag stays set, since this branch leaves before it is
        // computed again. Other controls between the label and its edit are skipped.
        if (afterLabel) {
            if (auto* edit = dynamic_cast<ui::EditCtrl*>(control.get()))
                return edit;
            continue;
        }
        const auto* button = dynamic_cast<const ui::ButtonCtrl*>(control.get());
        const bool canLabel = control->controlClass() == ui::ControlClass::staticControl || (button && button->isGroupBox());
        afterLabel = canLabel && labelled(*control, label);
    }
    return nullptr;
}

// Group boxes are passed over although they are buttons by class: they label other controls. Of
// several buttons with one label the first wins, even if it cannot be clicked.
ui::ButtonCtrl* buttonLabelled(const ui::Dialog& dialog, const std::u16string& label)
{
    for (const auto& control : dialog.controls()) {
        auto* button = dynamic_cast<ui::ButtonCtrl*>(control.get());
        if (button && !button->isGroupBox() && labelled(*button, label))
            return button;
    }
    return nullptr;
}

std::u16string target(const DialogAction& action)
{
    return action.control ? Lang::Platform::decimal(action.control) : quoted(action.label);
}

// The index of the page whose caption reads as `caption`, or -1.
int pageCaptioned(const ui::PropertySheet& sheet, const std::u16string& caption)
{
    for (int index = 0; index < sheet.GetPageCount(); ++index) {
        if (withoutMnemonics(sheet.GetPage(index)->caption()) == withoutMnemonics(caption))
            return index;
    }
    return -1;
}

// The low word carries the id, cut to 16 bits, and the high word the notification. The message
// goes to the dialog itself, so it arrives even when the button with that id is disabled.
void sendCommand(const ui::Dialog& dialog, int id)
{
    win::SendMessageW(dialog.hwnd(), win::WM_COMMAND,
                      ui::MAKEWPARAM(static_cast<win::WORD>(id), static_cast<win::WORD>(ui::BN_CLICKED)), 0);
}

// OK and Cancel click their button when the dialog has one (a person cannot click it disabled or
// hidden), and are the Enter and Escape keys when it has none.
std::u16string pressOkOrCancel(ui::Dialog& dialog, int id)
{
    ui::ButtonCtrl* button = dialog.item<ui::ButtonCtrl>(id);
    if (!button) {
        sendCommand(dialog, id);
        return {};
    }
    // A button that refuses the click is reported, with no fallback to the command, so the dialog
    // stays open.
    if (!button->click())
        return u"the script presses " + resultName(id) + u", whose button cannot be clicked: " + button->describe();
    return {};
}

} // namespace

std::u16string withoutMnemonics(std::u16string_view text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the ampersand and lets the next character through unexamined: "&Yes" gives "Yes"
        // and "A && B" gives "A & B". A lone ampersand at the end is dropped.
        if (text[i] == u'&' && ++i == text.size())
            break;
        out += text[i];
    }
    return out;
}

int harmlessResult(UINT flags)
{
    for (int result : {ui::IDCANCEL, ui::IDNO, ui::IDOK}) {
        if (ui::messageBoxOffers(flags, result))
            return result;
    }
    // Reached when the box offers none of the three, so the answer is then a button it does not
    // have.
    return ui::IDCANCEL;
}

// Follows the path one level per call. The first entry whose text matches decides, and later
// duplicates are not tried. reached is written just when an entry is found, so the caller must set
// it to null beforehand.
UINT commandAt(const ui::Menu& menu, std::u16string_view path, const ui::Menu::Item** reached, bool ignoreMnemonics)
{
    const std::size_t slash = path.find(u'/');
    const std::u16string_view head = path.substr(0, slash);
    for (std::size_t i = 0; i < menu.count(); ++i) {
        const ui::Menu::Item& item = menu.item(i);
        if (item.separator || (ignoreMnemonics ? withoutMnemonics(item.text) != withoutMnemonics(head) : item.text != head))
            continue;
        if (slash == std::u16string_view::npos) {
            *reached = &item;
            // The command is returned even if this entry is grayed; the caller has to look at its
            // state through reached.
            return item.command;
        }
        if (!item.popup)
            return 0;
        if (item.state & (ui::MF_GRAYED | ui::MF_DISABLED)) {
            *reached = &item; // a popup that cannot be opened: nothing below it can be chosen
            return 0;
        }
        return commandAt(*item.popup, path.substr(slash + 1), reached, ignoreMnemonics);
    }
    return 0;
}

// reachable is written just for a match inside a popup, so the caller must start it as true. The
// state of the entry found is not part of it.
const ui::Menu::Item* commandEntry(const ui::Menu& menu, UINT command, bool& reachable)
{
    for (std::size_t i = 0; i < menu.count(); ++i) {
        const ui::Menu::Item& item = menu.item(i);
        if (item.separator)
            continue;
        if (!item.popup) {
            if (item.command == command)
                return &item;
            continue;
        }
        bool inner = true;
        if (const ui::Menu::Item* found = commandEntry(*item.popup, command, inner)) {
            // Combined on the way back up: for a command in an enabled popup inside a grayed one,
            // the inner level gives true and the outer level turns it into false.
            reachable = inner && (item.state & (ui::MF_GRAYED | ui::MF_DISABLED)) == 0;
            return found;
        }
    }
    return nullptr;
}

std::u16string perform(ui::Dialog& dialog, const DialogAction& action)
{
    switch (action.kind) {
    case DialogAction::Kind::typeText: {
        ui::EditCtrl* edit =
            action.control ? dialog.item<ui::EditCtrl>(action.control) : editLabelled(dialog, action.label);
        if (!edit)
            return u"it has no edit " + target(action);
        if (!edit->type(action.text))
            return u"the script types " + quoted(action.text) + u" into an edit that cannot take it: " + edit->describe();
        return {};
    }
    case DialogAction::Kind::click: {
        ui::ButtonCtrl* button =
            action.control ? dialog.item<ui::ButtonCtrl>(action.control) : buttonLabelled(dialog, action.label);
        if (!button)
            return u"it has no button " + target(action);
        if (!button->click())
            return u"the script clicks a button that cannot be clicked: " + button->describe();
        return {};
    }
    case DialogAction::Kind::pickDateTime: {
        // Looked up by id alone; a label in the action is not used.
        ui::DateTimeCtrl* picker = dialog.item<ui::DateTimeCtrl>(action.control);
        if (!picker)
            return u"it has no date and time picker " + target(action);
        if (!picker->pick(action.time))
            return u"the script picks " + ui::formatDate(action.time) + u" " + ui::formatTime(action.time) +
                u" in a picker that cannot take it: " + picker->describe();
        return {};
    }
    case DialogAction::Kind::ok:
        return pressOkOrCancel(dialog, ui::IDOK);
    case DialogAction::Kind::cancel:
        return pressOkOrCancel(dialog, ui::IDCANCEL);
    case DialogAction::Kind::escape:
        // Unlike cancel, the key does not go through the Cancel button, so a disabled one does not
        // stop it.
        sendCommand(dialog, ui::IDCANCEL);
        return {};
    case DialogAction::Kind::close:
        win::SendMessageW(dialog.hwnd(), win::WM_CLOSE, 0, 0);
        return {};
    }
    return {};
}

std::u16string perform(ui::PropertySheet& sheet, const SheetAction& step)
{
    if (step.kind == SheetAction::Kind::selectPage) {
        // A caption takes precedence over the index. An unknown caption gives -1, for which
        // GetPage is expected to answer null.
        const int index = step.caption.empty() ? step.index : pageCaptioned(sheet, step.caption);
        const std::u16string page = step.caption.empty() ? Lang::Platform::decimal(step.index) : quoted(step.caption);
        if (!sheet.GetPage(index))
            return u"it has no page " + page;
        // The change of page can be refused, so the message names the page that is still shown.
        if (!sheet.SetActivePage(index))
            return u"the script chooses page " + page + u", but page " + quoted(sheet.GetActivePage()->caption()) +
                u" stays shown";
        return {};
    }
    // These end the sheet as a whole, so they must be sorted out before the step is handed to the
    // page. Cancel, Escape and the close box come to the same button.
    switch (step.action.kind) {
    case DialogAction::Kind::ok:
        sheet.PressButton(ui::PSBTN_OK);
        return {};
    case DialogAction::Kind::cancel:
    case DialogAction::Kind::escape:
    case DialogAction::Kind::close:
        sheet.PressButton(ui::PSBTN_CANCEL);
        return {};
    default:
        break;
    }
    ui::PropertyPage* page = sheet.GetActivePage();
    if (!page)
        return u"it shows no page";
    const std::u16string problem = perform(*page, step.action);
    return problem.empty() ? problem : u"page " + quoted(page->caption()) + u": " + problem;
}

void cancelDialog(ui::Dialog& dialog)
{
    sendCommand(dialog, ui::IDCANCEL);
    // A handler may have refused the command. If it did end the dialog, the result it chose is
    // kept.
    if (!dialog.hasEnded())
        dialog.EndDialog(ui::IDCANCEL);
}

} // namespace desktop
