#include "platform/desktop/ScriptedDesktop.h"

#include "text/Decimal.h"
#include "platform/ui/ButtonCtrl.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/EditCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/win/Cursor.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"

namespace desktop {
namespace {


// "copy move", "none".
std::u16string dropEffectName(com::DROPEFFECT effect)
{
    std::u16string name;
    const auto add = [&](com::DROPEFFECT bit, const char16_t* text) {
        if (effect & bit)
            name += (name.empty() ? u"" : u" ") + std::u16string(text);
    };
    add(com::DROPEFFECT_COPY, u"copy");
    add(com::DROPEFFECT_MOVE, u"move");
    add(com::DROPEFFECT_LINK, u"link");
    return name.empty() ? u"none" : name;
}

std::u16string iconName(UINT flags)
{
    switch (flags & ui::MB_ICONMASK) {
    case ui::MB_ICONERROR: return u"error";
    case ui::MB_ICONQUESTION: return u"question";
    case ui::MB_ICONEXCLAMATION: return u"warning";
    case ui::MB_ICONINFORMATION: return u"information";
    default: return u"plain";
    }
}

std::u16string buttonsName(UINT flags)
{
    switch (flags & ui::MB_BUTTONMASK) {
    case ui::MB_OK: return u"OK";
    case ui::MB_OKCANCEL: return u"OK/Cancel";
    case ui::MB_YESNOCANCEL: return u"Yes/No/Cancel";
    case ui::MB_YESNO: return u"Yes/No";
    default: return u"buttons " + Lang::Platform::decimal(flags & ui::MB_BUTTONMASK);
    }
}

std::u16string resultName(int result)
{
    switch (result) {
    case ui::IDOK: return u"OK";
    case ui::IDCANCEL: return u"Cancel";
    case ui::IDYES: return u"Yes";
    case ui::IDNO: return u"No";
    default: return Lang::Platform::decimal(result);
    }
}

int harmlessResult(UINT flags)
{
    for (int result : {ui::IDCANCEL, ui::IDNO, ui::IDOK}) {
        if (ui::messageBoxOffers(flags, result))
            return result;
    }
    return ui::IDCANCEL;
}

// The command of the entry reached by texts separated by "/", or 0.
UINT commandAt(const ui::Menu& menu, std::u16string_view path, const ui::Menu::Item** reached)
{
    const std::size_t slash = path.find(u'/');
    const std::u16string_view head = path.substr(0, slash);
    for (std::size_t i = 0; i < menu.count(); ++i) {
        const ui::Menu::Item& item = menu.item(i);
        if (item.separator || item.text != head)
            continue;
        if (slash == std::u16string_view::npos) {
            *reached = &item;
            return item.command;
        }
        if (!item.popup)
            return 0;
        if (item.state & (ui::MF_GRAYED | ui::MF_DISABLED)) {
            *reached = &item; // a popup that cannot be opened: nothing below it can be chosen
            return 0;
        }
        return commandAt(*item.popup, path.substr(slash + 1), reached);
    }
    return 0;
}

// The command's entry, searching popups depth first; `reachable` tells whether a person could get to it
// (no grayed or disabled popup on the way).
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
            reachable = inner && (item.state & (ui::MF_GRAYED | ui::MF_DISABLED)) == 0;
            return found;
        }
    }
    return nullptr;
}

// A label as a person reads it: without the ampersands that mark mnemonics ("&&" is a plain "&").
std::u16string withoutMnemonics(std::u16string_view text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && ++i == text.size())
            break;
        out += text[i];
    }
    return out;
}

bool labelled(const ui::DialogControl& control, const std::u16string& label)
{
    return withoutMnemonics(control.GetWindowText()) == withoutMnemonics(label);
}

// The first edit after the static text or group box that carries the label.
ui::EditCtrl* editLabelled(const ui::Dialog& dialog, const std::u16string& label)
{
    bool afterLabel = false;
    for (const auto& control : dialog.controls()) {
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

ui::ButtonCtrl* buttonLabelled(const ui::Dialog& dialog, const std::u16string& label)
{
    for (const auto& control : dialog.controls()) {
        auto* button = dynamic_cast<ui::ButtonCtrl*>(control.get());
        if (button && !button->isGroupBox() && labelled(*button, label))
            return button;
    }
    return nullptr;
}

std::u16string quoted(const std::u16string& text)
{
    return u"\"" + text + u"\"";
}

std::u16string target(const DialogAction& action)
{
    return action.control ? Lang::Platform::decimal(action.control) : quoted(action.label);
}

std::u16string dialogName(const ui::Dialog& dialog)
{
    return u"dialog " + Lang::Platform::decimal(dialog.templateId()) + u" " + quoted(dialog.GetWindowText());
}

std::u16string sheetName(const ui::PropertySheet& sheet)
{
    return u"property sheet " + quoted(sheet.title());
}

std::u16string sheetButtons(UINT flags)
{
    return flags & ui::PSH_NOAPPLYNOW ? u"OK/Cancel" : u"OK/Cancel/Apply";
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

std::u16string placement(const ui::Dialog& window)
{
    const ui::RECT rect = window.windowRect();
    return u"at " + Lang::Platform::decimal(rect.left) + u"," + Lang::Platform::decimal(rect.top) + u" " + Lang::Platform::decimal(rect.right - rect.left) + u"x" +
        Lang::Platform::decimal(rect.bottom - rect.top);
}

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
    if (!button->click())
        return u"the script presses " + resultName(id) + u", whose button cannot be clicked: " + button->describe();
    return {};
}

std::u16string cursorName(win::HCURSOR cursor)
{
    if (cursor == win::LoadCursorW(nullptr, win::IDC_WAIT))
        return u"wait";
    if (cursor == win::LoadCursorW(nullptr, win::IDC_ARROW))
        return u"arrow";
    if (cursor == win::LoadCursorW(nullptr, win::IDC_SIZEWE))
        return u"size west-east";
    return cursor ? u"other" : u"none";
}

std::u16string hex(unsigned long value)
{
    static constexpr char16_t digits[] = u"0123456789abcdef";
    std::u16string out;
    do {
        out.insert(out.begin(), digits[value % 16]);
        value /= 16;
    } while (value);
    return u"0x" + out;
}

std::u16string describeShellRequest(const ShellExecuteRequest& request)
{
    std::u16string text = request.verb.empty() ? std::u16string(u"default") : quoted(request.verb);
    text += u" " + quoted(request.file);
    if (!request.parameters.empty())
        text += u" parameters " + quoted(request.parameters);
    if (!request.directory.empty())
        text += u" in " + quoted(request.directory);
    return text + u" show " + Lang::Platform::decimal(request.showCommand);
}

std::u16string flagNames(win::DWORD flags)
{
    static constexpr std::pair<win::DWORD, const char16_t*> names[] = {
        {OFN_READONLY, u"read-only"},
        {OFN_OVERWRITEPROMPT, u"overwrite-prompt"},
        {OFN_HIDEREADONLY, u"hide-read-only"},
        {OFN_NOCHANGEDIR, u"no-change-dir"},
        {OFN_ALLOWMULTISELECT, u"multiple-selection"},
        {OFN_PATHMUSTEXIST, u"path-must-exist"},
        {OFN_FILEMUSTEXIST, u"file-must-exist"},
        {OFN_CREATEPROMPT, u"create-prompt"},
        {OFN_NOREADONLYRETURN, u"no-read-only-return"},
        {OFN_EXPLORER, u"explorer"},
    };
    std::u16string text;
    for (const auto& [flag, name] : names) {
        if (flags & flag) {
            text += text.empty() ? u"" : u"|";
            text += name;
            flags &= ~flag;
        }
    }
    if (flags)
        text += (text.empty() ? u"" : u"|") + hex(flags);
    return text.empty() ? u"none" : text;
}

std::u16string describeChooserRequest(const FileChooserRequest& request)
{
    std::u16string text = quoted(request.title) + u" filter " + quoted(request.filter);
    if (!request.defaultExtension.empty())
        text += u" extension " + quoted(request.defaultExtension);
    if (!request.initialName.empty())
        text += u" name " + quoted(request.initialName);
    if (!request.initialDirectory.empty())
        text += u" in " + quoted(request.initialDirectory);
    return text + u" flags " + flagNames(request.flags);
}

std::u16string chooserKind(const FileChooserRequest& request)
{
    return request.kind == FileChooserRequest::Kind::save ? u"save" : u"open";
}

} // namespace

std::u16string Shown::describe() const
{
    switch (kind) {
    case Kind::messageBox:
        return u"message box \"" + caption + u"\" " + iconName(flags) + u" " + buttonsName(flags) + u": " + text +
            u" -> " + resultName(result);
    case Kind::menu:
        return u"menu -> " + (result == 0 ? std::u16string(u"dismissed") : Lang::Platform::decimal(result)) + u"\n" + text;
    case Kind::dialog:
        return u"dialog " + Lang::Platform::decimal(dialogId) + u" " + quoted(caption) + u" -> " + resultName(result) + u"\n" + text;
    case Kind::propertySheet:
        return u"property sheet " + quoted(caption) + u" " + sheetButtons(flags) + u" -> " + resultName(result) +
            u"\n" + text;
    case Kind::windowCreated:
        return u"window " + Lang::Platform::decimal(dialogId) + u" " + quoted(caption) + u" " + text;
    case Kind::windowChanged:
        return u"window " + Lang::Platform::decimal(dialogId) + u" " + quoted(caption) + u": " + text;
    case Kind::windowDestroyed:
        return u"window " + Lang::Platform::decimal(dialogId) + u" " + quoted(caption) + u" closed";
    case Kind::cursor:
        return u"cursor " + text;
    case Kind::shellExecute:
        return u"shell execute " + text + u" -> " + Lang::Platform::decimal(result);
    case Kind::fileChooser: {
        std::u16string answer;
        for (const std::u16string& path : chosen)
            answer += (answer.empty() ? u"" : u" ") + quoted(path);
        return caption + u" file dialog " + text + u" -> " + (result == ui::IDOK ? answer : u"Cancel");
    }
    case Kind::beep:
        return u"beep " + iconName(flags);
    case Kind::dragDrop:
        return u"drag " + text + u" -> " + dropEffectName(static_cast<com::DROPEFFECT>(result));
    }
    return {};
}

ScriptedDesktop& ScriptedDesktop::answerDragDrop(DragDropAnswer answer)
{
    answers_.push_back(DragAnswer{std::move(answer)});
    return *this;
}

com::DROPEFFECT ScriptedDesktop::doDragDrop(com::IDataObject& data, com::DROPEFFECT allowed, const ui::RECT*)
{
    Shown shown{Shown::Kind::dragDrop, {}, u"allowing " + dropEffectName(allowed), 0,
        static_cast<int>(com::DROPEFFECT_NONE)};
    const DragAnswer* answer = answers_.empty() ? nullptr : std::get_if<DragAnswer>(&answers_.front());
    if (!answer) {
        fail(u"unexpected " + shown.describe());
        shown_.push_back(shown);
        return com::DROPEFFECT_NONE;
    }
    DragDropAnswer play = answer->play;
    answers_.pop_front();
    // Recorded before it plays: what the drop target does (a message box, say) comes after the drag.
    const std::size_t at = shown_.size();
    shown_.push_back(shown);
    const com::DROPEFFECT effect = play ? play(data, allowed) : com::DROPEFFECT_NONE;
    shown_[at].result = static_cast<int>(effect);
    return effect;
}

ScriptedDesktop::ScriptedDesktop(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

ScriptedDesktop::~ScriptedDesktop()
{
    if (followingCursor_)
        win::setCursorListener(std::move(previousCursorListener_));
}

ScriptedDesktop& ScriptedDesktop::answerMessageBox(int result)
{
    answers_.push_back(MessageBoxAnswer{result, false, {}});
    return *this;
}

ScriptedDesktop& ScriptedDesktop::answerMessageBox(int result, std::u16string expectedText)
{
    answers_.push_back(MessageBoxAnswer{result, true, std::move(expectedText)});
    return *this;
}

ScriptedDesktop& ScriptedDesktop::chooseMenuCommand(UINT command)
{
    answers_.push_back(MenuAnswer{MenuAnswer::By::command, command, {}});
    return *this;
}

ScriptedDesktop& ScriptedDesktop::chooseMenuEntry(std::u16string path)
{
    answers_.push_back(MenuAnswer{MenuAnswer::By::entry, 0, std::move(path)});
    return *this;
}

ScriptedDesktop& ScriptedDesktop::dismissMenu()
{
    answers_.push_back(MenuAnswer{MenuAnswer::By::dismiss, 0, {}});
    return *this;
}

int ScriptedDesktop::messageBox(const std::u16string& text, const std::u16string& caption, UINT flags)
{
    Shown shown{Shown::Kind::messageBox, caption, text, flags, harmlessResult(flags)};
    const MessageBoxAnswer* answer =
        answers_.empty() ? nullptr : std::get_if<MessageBoxAnswer>(&answers_.front());
    if (!answer) {
        fail(u"unexpected " + shown.describe());
    } else if (answer->checkText && answer->expectedText != text) {
        fail(u"message box shows \"" + text + u"\", the script expects \"" + answer->expectedText + u"\"");
        answers_.pop_front();
    } else if (!ui::messageBoxOffers(flags, answer->result)) {
        fail(u"the script presses " + resultName(answer->result) + u", which " + shown.describe() +
            u" does not offer");
        answers_.pop_front();
    } else {
        shown.result = answer->result;
        answers_.pop_front();
    }
    shown_.push_back(shown);
    return shown.result;
}

UINT ScriptedDesktop::trackPopupMenu(const ui::Menu& menu, UINT, int, int)
{
    Shown shown{Shown::Kind::menu, {}, menu.describe(), 0, 0};
    const MenuAnswer* answer = answers_.empty() ? nullptr : std::get_if<MenuAnswer>(&answers_.front());
    if (!answer) {
        fail(u"unexpected " + shown.describe());
        shown_.push_back(shown);
        return 0;
    }
    const ui::Menu::Item* item = nullptr;
    bool reachable = true;
    switch (answer->by) {
    case MenuAnswer::By::dismiss:
        break;
    case MenuAnswer::By::command:
        item = commandEntry(menu, answer->command, reachable);
        break;
    case MenuAnswer::By::entry:
        commandAt(menu, answer->entry, &item);
        break;
    }
    if (answer->by != MenuAnswer::By::dismiss) {
        if (!item)
            fail(u"the script chooses an entry the menu does not have:\n" + shown.text);
        else if (!reachable || !ui::isSelectable(*item))
            fail(u"the script chooses \"" + item->text + u"\", which cannot be chosen:\n" + shown.text);
        else
            shown.result = static_cast<int>(item->command);
    }
    answers_.pop_front();
    shown_.push_back(shown);
    return static_cast<UINT>(shown.result);
}

ScriptedDesktop& ScriptedDesktop::answerDialog(int dialogId, std::vector<DialogAction> actions)
{
    answers_.push_back(DialogAnswer{dialogId, std::move(actions)});
    return *this;
}

ScriptedDesktop& ScriptedDesktop::answerPropertySheet(std::u16string title, std::vector<SheetAction> actions)
{
    answers_.push_back(SheetAnswer{std::move(title), std::move(actions)});
    return *this;
}

ScriptedDesktop& ScriptedDesktop::answerShellExecute(int result)
{
    answers_.push_back(ShellExecuteAnswer{result});
    return *this;
}

ScriptedDesktop& ScriptedDesktop::chooseFiles(std::vector<std::u16string> paths)
{
    answers_.push_back(FileChooserAnswer{std::move(paths)});
    return *this;
}

ScriptedDesktop& ScriptedDesktop::cancelFileChooser()
{
    answers_.push_back(FileChooserAnswer{std::nullopt});
    return *this;
}

int ScriptedDesktop::shellExecute(const ShellExecuteRequest& request)
{
    shellRequests_.push_back(request);
    // Unexpected: nothing is started, as when the person may not run anything.
    Shown shown{Shown::Kind::shellExecute, {}, describeShellRequest(request), 0, SE_ERR_ACCESSDENIED};
    const ShellExecuteAnswer* answer =
        answers_.empty() ? nullptr : std::get_if<ShellExecuteAnswer>(&answers_.front());
    if (!answer) {
        fail(u"unexpected " + shown.describe());
    } else {
        shown.result = answer->result;
        answers_.pop_front();
    }
    shown_.push_back(shown);
    return shown.result;
}

FileChooserResult ScriptedDesktop::chooseFile(const FileChooserRequest& request)
{
    fileChooserRequests_.push_back(request);
    Shown shown{Shown::Kind::fileChooser, chooserKind(request), describeChooserRequest(request), request.flags,
                ui::IDCANCEL};
    FileChooserResult chosen;
    const FileChooserAnswer* answer =
        answers_.empty() ? nullptr : std::get_if<FileChooserAnswer>(&answers_.front());
    if (!answer) {
        fail(u"unexpected " + shown.describe());
    } else if (answer->chosen && answer->chosen->empty()) {
        fail(u"the script chooses no path in " + shown.describe());
        answers_.pop_front();
    } else if (answer->chosen && answer->chosen->size() > 1 && !(request.flags & OFN_ALLOWMULTISELECT)) {
        fail(u"the script chooses several paths in " + shown.describe() + u", which takes one");
        answers_.pop_front();
    } else {
        chosen = answer->chosen;
        answers_.pop_front();
    }
    if (chosen) {
        shown.result = ui::IDOK;
        shown.chosen = *chosen;
    }
    shown_.push_back(shown);
    return chosen;
}

void ScriptedDesktop::beep(UINT type)
{
    shown_.push_back(Shown{Shown::Kind::beep, {}, {}, type});
}

ScriptedDesktop& ScriptedDesktop::followCursor()
{
    if (!followingCursor_) {
        followingCursor_ = true;
        waitCursorShown_ = win::GetCursor() == win::LoadCursorW(nullptr, win::IDC_WAIT);
        previousCursorListener_ = win::setCursorListener([this](win::HCURSOR cursor) { cursorChanged(cursor); });
    }
    return *this;
}

void ScriptedDesktop::runModal(ui::Dialog& dialog)
{
    // The entry takes its place now, before whatever the dialog's handlers show, and its final values at
    // the end.
    const std::size_t entry = shown_.size();
    shown_.push_back(Shown{Shown::Kind::dialog, dialog.GetWindowText(), {}, 0, 0, dialog.templateId()});
    const std::u16string name = dialogName(dialog);

    std::vector<DialogAction> actions;
    bool scripted = false;
    DialogAnswer* answer = answers_.empty() ? nullptr : std::get_if<DialogAnswer>(&answers_.front());
    if (!answer) {
        fail(u"unexpected " + name + u"\n" + dialog.describeControls());
    } else if (answer->dialogId != dialog.templateId()) {
        fail(name + u" appears, the script expects dialog " + Lang::Platform::decimal(answer->dialogId));
        answers_.pop_front();
    } else {
        actions = std::move(answer->actions);
        answers_.pop_front();
        scripted = true;
    }

    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (dialog.hasEnded()) {
            fail(name + u" ended with " + resultName(dialog.result()) + u" before the last " +
                 Lang::Platform::decimal(static_cast<long long>(actions.size() - i)) + u" steps of its script");
            break;
        }
        const std::u16string problem = perform(dialog, actions[i]);
        if (!problem.empty())
            fail(name + u": " + problem);
    }
    if (!dialog.hasEnded()) {
        if (scripted)
            fail(name + u" is still open at the end of its script, and is cancelled\n" + dialog.describeControls());
        sendCommand(dialog, ui::IDCANCEL);
        if (!dialog.hasEnded())
            dialog.EndDialog(ui::IDCANCEL);
    }

    Shown& done = shown_[entry];
    done.caption = dialog.GetWindowText();
    done.text = dialog.describeControls();
    done.result = dialog.result();
}

std::u16string ScriptedDesktop::perform(ui::Dialog& dialog, const DialogAction& action)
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
        sendCommand(dialog, ui::IDCANCEL);
        return {};
    case DialogAction::Kind::close:
        win::SendMessageW(dialog.hwnd(), win::WM_CLOSE, 0, 0);
        return {};
    }
    return {};
}

void ScriptedDesktop::runPropertySheet(ui::PropertySheet& sheet)
{
    // As for a dialog: the entry takes its place now and its final values at the end.
    const std::size_t entry = shown_.size();
    shown_.push_back(Shown{Shown::Kind::propertySheet, sheet.title(), {}, sheet.flags(), 0, 0});
    const std::u16string name = sheetName(sheet);

    std::vector<SheetAction> steps;
    bool scripted = false;
    SheetAnswer* answer = answers_.empty() ? nullptr : std::get_if<SheetAnswer>(&answers_.front());
    if (!answer) {
        fail(u"unexpected " + name + u"\n" + sheet.describePages());
    } else if (answer->title != sheet.title()) {
        fail(name + u" appears, the script expects property sheet " + quoted(answer->title));
        answers_.pop_front();
    } else {
        steps = std::move(answer->actions);
        answers_.pop_front();
        scripted = true;
    }

    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (sheet.hasEnded()) {
            fail(name + u" ended with " + resultName(sheet.result()) + u" before the last " +
                 Lang::Platform::decimal(static_cast<long long>(steps.size() - i)) + u" steps of its script");
            break;
        }
        const std::u16string problem = perform(sheet, steps[i]);
        if (!problem.empty())
            fail(name + u": " + problem);
    }
    if (!sheet.hasEnded()) {
        if (scripted)
            fail(name + u" is still open at the end of its script, and is cancelled\n" + sheet.describePages());
        sheet.PressButton(ui::PSBTN_CANCEL);
    }

    Shown& done = shown_[entry];
    done.text = sheet.describePages();
    done.result = sheet.result();
}

std::u16string ScriptedDesktop::perform(ui::PropertySheet& sheet, const SheetAction& step)
{
    if (step.kind == SheetAction::Kind::selectPage) {
        const int index = step.caption.empty() ? step.index : pageCaptioned(sheet, step.caption);
        const std::u16string page = step.caption.empty() ? Lang::Platform::decimal(step.index) : quoted(step.caption);
        if (!sheet.GetPage(index))
            return u"it has no page " + page;
        if (!sheet.SetActivePage(index))
            return u"the script chooses page " + page + u", but page " + quoted(sheet.GetActivePage()->caption()) +
                u" stays shown";
        return {};
    }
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

void ScriptedDesktop::windowCreated(const ui::Dialog& window)
{
    const std::u16string state = window.IsWindowVisible() ? u"shown " : u"created hidden ";
    shown_.push_back(Shown{Shown::Kind::windowCreated, window.GetWindowText(),
                           state + placement(window) + u"\n" + window.describeControls(), 0, 0, window.templateId()});
}

void ScriptedDesktop::windowChanged(const ui::Dialog& window, const ui::DialogChange& change)
{
    const std::u16string what = change.control ? Lang::Platform::decimal(change.control) + u" " + change.change : change.change;
    shown_.push_back(Shown{Shown::Kind::windowChanged, window.GetWindowText(), what, 0, 0, window.templateId()});
}

void ScriptedDesktop::windowDestroyed(const ui::Dialog& window)
{
    shown_.push_back(Shown{Shown::Kind::windowDestroyed, window.GetWindowText(), {}, 0, 0, window.templateId()});
}

void ScriptedDesktop::cursorChanged(win::HCURSOR cursor)
{
    const bool wait = cursor == win::LoadCursorW(nullptr, win::IDC_WAIT);
    if (wait != waitCursorShown_) {
        waitCursorShown_ = wait;
        shown_.push_back(Shown{Shown::Kind::cursor, {}, cursorName(cursor), 0, 0, 0});
    }
    if (previousCursorListener_)
        previousCursorListener_(cursor);
}

std::vector<std::u16string> ScriptedDesktop::record() const
{
    std::vector<std::u16string> lines;
    lines.reserve(shown_.size());
    for (const Shown& shown : shown_)
        lines.push_back(shown.describe());
    return lines;
}

std::vector<Shown> ScriptedDesktop::messageBoxes() const
{
    std::vector<Shown> boxes;
    for (const Shown& shown : shown_) {
        if (shown.kind == Shown::Kind::messageBox)
            boxes.push_back(shown);
    }
    return boxes;
}

std::vector<std::u16string> ScriptedDesktop::messageBoxTexts() const
{
    std::vector<std::u16string> texts;
    for (const Shown& shown : shown_) {
        if (shown.kind == Shown::Kind::messageBox)
            texts.push_back(shown.text);
    }
    return texts;
}

void ScriptedDesktop::clearRecord()
{
    shown_.clear();
    shellRequests_.clear();
    fileChooserRequests_.clear();
}

void ScriptedDesktop::fail(std::u16string failure)
{
    failures_.push_back(failure);
    if (onFailure_)
        onFailure_(failures_.back());
}

} // namespace desktop
