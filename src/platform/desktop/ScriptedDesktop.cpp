#include "platform/desktop/ScriptedDesktop.h"

#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"

namespace desktop {
namespace {

std::u16string number(long long value)
{
    std::u16string out;
    for (char c : std::to_string(value))
        out += static_cast<char16_t>(c);
    return out;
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
    default: return u"buttons " + number(flags & ui::MB_BUTTONMASK);
    }
}

std::u16string resultName(int result)
{
    switch (result) {
    case ui::IDOK: return u"OK";
    case ui::IDCANCEL: return u"Cancel";
    case ui::IDYES: return u"Yes";
    case ui::IDNO: return u"No";
    default: return number(result);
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

} // namespace

std::u16string Shown::describe() const
{
    if (kind == Kind::messageBox) {
        return u"message box \"" + caption + u"\" " + iconName(flags) + u" " + buttonsName(flags) + u": " + text +
            u" -> " + resultName(result);
    }
    return u"menu -> " + (result == 0 ? std::u16string(u"dismissed") : number(result)) + u"\n" + text;
}

ScriptedDesktop::ScriptedDesktop(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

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
}

void ScriptedDesktop::fail(std::u16string failure)
{
    failures_.push_back(failure);
    if (onFailure_)
        onFailure_(failures_.back());
}

} // namespace desktop
