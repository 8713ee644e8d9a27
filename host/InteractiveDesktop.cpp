/*
 * Puts requests that have no prepared answer to the person at the terminal: message boxes, menus,
 * dialogs, property sheets, files to open and file choosers. Each request is shown first, then
 * asked about through terminal_, again where an answer cannot be used, and the choice is returned
 * or carried out on the dialog. Dialogs and sheets share askFields(), which walks the controls,
 * and askOkOrCancel(), which ends a round. When ask() yields no value the questions stop: requests
 * with a result get a declining one, and a dialog or sheet is left as it stands.
 */
#include "host/InteractiveDesktop.h"

#include "host/DateTimeText.h"
#include "host/core/ScriptError.h"
#include "host/core/ScriptLexer.h"
#include "host/Terminal.h"
#include "platform/desktop/DialogDriver.h"
#include "platform/ui/ButtonCtrl.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/EditCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "System/Io/HostPath.h"
#include "text/Decimal.h"
#include "text/Utf8.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

// The process environment, handed to the child in openWithApplication(); POSIX leaves its
// declaration to the program.
extern char** environ;

namespace host {
namespace {

using desktop::DialogAction;

std::string narrow(std::u16string_view text) { return Lang::Platform::toUtf8(text); }
std::u16string widen(std::string_view text) { return Lang::Platform::fromUtf8(text); }

// Changes ASCII letters only. The bytes of longer UTF-8 characters lie outside A to Z and pass
// through intact.
std::string lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Expects an answer already put through lower(); anything but "y" or "yes" counts as no.
bool isYes(const std::string& answer) { return answer == "y" || answer == "yes"; }

// The text that labels a control: the nearest static text or group box before it.
std::u16string labelFor(const ui::Dialog& dialog, std::size_t index)
{
    const auto controls = dialog.controls();
    // The test comes before the decrement, so index 0 ends the loop at once instead of wrapping
    // round, and index 3 looks at 2, 1 and 0.
    for (std::size_t i = index; i-- > 0;) {
        const ui::DialogControl& control = *controls[i];
        const auto* button = dynamic_cast<const ui::ButtonCtrl*>(&control);
        const bool labels = control.controlClass() == ui::ControlClass::staticControl || (button && button->isGroupBox());
        if (labels && !control.GetWindowText().empty())
            return desktop::withoutMnemonics(control.GetWindowText());
    }
    return u"control " + Lang::Platform::decimal(controls[index]->id());
}

// Falls back to the given text when the dialog has no such button or the button has no text, so
// the prompt always has a word to offer.
std::u16string buttonText(const ui::Dialog& dialog, int id, const char16_t* otherwise)
{
    const ui::DialogControl* button = dialog.GetDlgItem(id);
    return button && !button->GetWindowText().empty() ? desktop::withoutMnemonics(button->GetWindowText())
                                                      : std::u16string(otherwise);
}

// One command of a menu, with the names of the submenus above it joined by "/" in its path.
struct MenuEntry {
    std::u16string path;
    UINT command = 0;
    bool selectable = false;
    bool checked = false;
};

// Walks the menu depth first. A submenu adds no entry of its own, just its text as a prefix,
// giving paths such as "New/Directory...". Once a submenu is grayed or disabled, reachable stays
// false for everything below it, so those entries are listed but cannot be chosen.
void flatten(const ui::Menu& menu, const std::u16string& prefix, bool reachable, std::vector<MenuEntry>& entries)
{
    for (std::size_t i = 0; i < menu.count(); ++i) {
        const ui::Menu::Item& item = menu.item(i);
        if (item.separator)
            continue;
        const std::u16string path = prefix + desktop::withoutMnemonics(item.text);
        if (item.popup) {
            flatten(*item.popup, path + u"/", reachable && (item.state & (ui::MF_GRAYED | ui::MF_DISABLED)) == 0, entries);
            continue;
        }
        entries.push_back({path, item.command, reachable && ui::isSelectable(item), (item.state & ui::MF_CHECKED) != 0});
    }
}

// Opens the file with the application the desktop associates with it, with an argument vector.
int openWithApplication(const std::u16string& file)
{
    const std::optional<std::string> path = System::Io::hostPath(file);
    if (!path)
        return desktop::SE_ERR_FNF;
    std::string program = "xdg-open";
    // The path is an argument of its own and no shell reads it, so blanks and quotes in it need no
    // escaping. The null pointer ends the vector, as posix_spawnp requires.
    std::vector<char*> arguments{program.data(), const_cast<char*>(path->c_str()), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        return desktop::SE_ERR_NOASSOC;
    int status = 0;
    // Waits for xdg-open to finish, which also reaps the child. An exit code other than 0 is
    // reported like a program that could not be started.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return desktop::SE_ERR_NOASSOC;
    return desktop::SE_SUCCESS;
}

} // namespace

void InteractiveDesktop::show(const std::u16string& text) { terminal_.out() << narrow(text) << (text.ends_with(u'\n') ? "" : "\n"); }

void InteractiveDesktop::report(const std::u16string& problem)
{
    if (!problem.empty())
        terminal_.out() << "  " << narrow(problem) << '\n';
}

int InteractiveDesktop::unansweredMessageBox(const std::u16string& text, const std::u16string& caption, UINT flags)
{
    show(u"message box " + desktop::quoted(caption) + u": " + text);
    std::vector<int> offered;
    // The order of this list is the order in the prompt, and also decides which button wins when a
    // typed prefix fits several.
    for (const int button : {ui::IDOK, ui::IDYES, ui::IDNO, ui::IDCANCEL}) {
        if (ui::messageBoxOffers(flags, button))
            offered.push_back(button);
    }
    std::string prompt;
    for (const int button : offered)
        prompt += (prompt.empty() ? "" : "/") + narrow(desktop::resultName(button));
    while (true) {
        const std::optional<std::string> answer = terminal_.ask(prompt + "? ");
        if (!answer)
            return desktop::harmlessResult(flags);
        const std::string word = lower(*answer);
        // Enter alone is enough when there is just one button; with several the question is
        // repeated rather than a button assumed.
        if (word.empty() && offered.size() == 1)
            return offered.front();
        for (const int button : offered) {
            const std::string name = lower(narrow(desktop::resultName(button)));
            // A prefix will do, so "c" stands for a button named "Cancel". The test for an empty
            // word is needed because every name starts with the empty text.
            if (!word.empty() && name.starts_with(word))
                return button;
        }
    }
}

// Returns the command of the chosen entry, or 0 when the menu is dismissed or no answer comes.
UINT InteractiveDesktop::unansweredMenu(const ui::Menu& menu)
{
    std::vector<MenuEntry> entries;
    flatten(menu, {}, true, entries);
    std::vector<UINT> numbered;
    terminal_.out() << "menu:\n";
    for (const MenuEntry& entry : entries) {
        // Numbers run over the selectable entries alone. With the second of three unavailable, the
        // lines read "1)", "-)" and "2)", and answer 2 picks numbered[1], the command of the
        // third.
        std::string line = entry.selectable ? std::to_string(numbered.size() + 1) + ") " : "-) ";
        line += narrow(entry.path) + (entry.checked ? " (checked)" : "") + (entry.selectable ? "" : " (unavailable)");
        terminal_.out() << "  " << line << '\n';
        if (entry.selectable)
            numbered.push_back(entry.command);
    }
    while (true) {
        const std::optional<std::string> answer = terminal_.ask("choose a number, or Enter to dismiss: ");
        if (!answer || answer->empty())
            return 0;
        // atoi gives 0 for text without a number, and a small negative number becomes a huge
        // unsigned one; both fail the range test below and the question is repeated.
        const std::size_t choice = static_cast<std::size_t>(std::atoi(answer->c_str()));
        if (choice >= 1 && choice <= numbered.size())
            return numbered[choice - 1];
    }
}

bool InteractiveDesktop::askFields(ui::Dialog& dialog)
{
    // The size and hasEnded() are read anew for each control, because an answer may press a button
    // that ends the dialog. The result is then still true, so callers must check hasEnded()
    // themselves; false means that no answer came.
    for (std::size_t index = 0; index < dialog.controls().size() && !dialog.hasEnded(); ++index) {
        if (!askField(dialog, index))
            return false;
    }
    return true;
}

bool InteractiveDesktop::askField(ui::Dialog& dialog, std::size_t index)
{
    ui::DialogControl& control = *dialog.controls()[index];
    // A control that cannot be used is passed over and counts as dealt with.
    if (!control.usable())
        return true;
    if (auto* edit = dynamic_cast<ui::EditCtrl*>(&control)) {
        const std::optional<std::string> answer =
            terminal_.ask("  " + narrow(labelFor(dialog, index)) + " [" + narrow(edit->GetWindowText()) + "]: ");
        if (!answer)
            return false;
        // Enter keeps the present text, so emptying a field needs a sign of its own: two double
        // quotes typed as the answer.
        if (!answer->empty())
            report(desktop::perform(dialog, DialogAction::typeText(edit->id(), *answer == "\"\"" ? u"" : widen(*answer))));
        return true;
    }
    if (auto* picker = dynamic_cast<ui::DateTimeCtrl*>(&control)) {
        ui::SYSTEMTIME now;
        const bool valid = picker->GetTime(now) == ui::GDT_VALID;
        const std::u16string shown = !valid ? u"none" : picker->showsTime() ? ui::formatTime(now) : ui::formatDate(now);
        while (true) {
            const std::optional<std::string> answer =
                terminal_.ask("  " + narrow(labelFor(dialog, index)) + " [" + narrow(shown) + "]: ");
            if (!answer)
                return false;
            if (answer->empty())
                return true;
            if (const std::optional<PickedTime> picked = parseDateTime(*answer)) {
                AnswerStep step;
                // The pick travels with the time: for "13:45" it is timeOnly, which marks the date
                // fields as not given.
                step.action = DialogAction::pickDateTime(picker->id(), picked->time);
                step.pick = picked->pick;
                report(perform(dialog, step));
                return true;
            }
            terminal_.out() << "  a date (2024-05-01), a time (13:45:00) or both\n";
        }
    }
    auto* button = dynamic_cast<ui::ButtonCtrl*>(&control);
    // OK and Cancel are left to askOkOrCancel(), which asks after the fields have been gone
    // through.
    if (!button || button->isGroupBox() || button->id() == ui::IDOK || button->id() == ui::IDCANCEL)
        return true;
    if (button->isRadioButton()) {
        const std::vector<ui::ButtonCtrl*> group = dialog.radioGroupOf(*button);
        if (group.empty() || group.front() != button)
            return true; // the group was asked at its first button
        std::vector<ui::ButtonCtrl*> choices;
        // Counts from 1, like the numbers shown; 0 means that no usable button of the group is
        // checked.
        std::size_t current = 0;
        terminal_.out() << "  " << narrow(labelFor(dialog, index)) << ":\n";
        for (ui::ButtonCtrl* radio : group) {
            if (!radio->usable())
                continue;
            // Unusable buttons are left out before numbering, so answer n always belongs to
            // choices[n - 1].
            choices.push_back(radio);
            if (radio->GetCheck() == ui::BST_CHECKED)
                current = choices.size();
            const std::u16string text = desktop::withoutMnemonics(radio->GetWindowText());
            terminal_.out() << "    " << choices.size() << ") "
                            << (text.empty() ? "control " + std::to_string(radio->id()) : narrow(text))
                            << (current == choices.size() ? " (chosen)" : "") << '\n';
        }
        while (!choices.empty()) {
            const std::optional<std::string> answer = terminal_.ask(
                "  choose 1-" + std::to_string(choices.size()) + (current ? " [" + std::to_string(current) + "]" : "") + ": ");
            if (!answer)
                return false;
            if (answer->empty())
                return true;
            const std::size_t choice = static_cast<std::size_t>(std::atoi(answer->c_str()));
            if (choice >= 1 && choice <= choices.size()) {
                if (choice != current)
                    report(desktop::perform(dialog, DialogAction::click(choices[choice - 1]->id())));
                return true;
            }
        }
        return true;
    }
    const std::string text = narrow(desktop::withoutMnemonics(button->GetWindowText()));
    if (button->isCheckBox()) {
        const bool checked = button->GetCheck() == ui::BST_CHECKED;
        const std::optional<std::string> answer = terminal_.ask("  " + text + " (y/n) [" + (checked ? "y" : "n") + "]: ");
        if (!answer)
            return false;
        // The check box is clicked only if the answer differs from its state: "n" on a checked box
        // clicks it, "y" leaves it alone.
        if (!answer->empty() && isYes(lower(*answer)) != checked)
            report(desktop::perform(dialog, DialogAction::click(button->id())));
        return true;
    }
    const std::optional<std::string> answer = terminal_.ask("  press \"" + text + "\"? (y/N): ");
    if (!answer)
        return false;
    if (isYes(lower(*answer)))
        report(desktop::perform(dialog, DialogAction::click(button->id())));
    return true;
}

// False means that no answer came, and ok then carries no decision.
bool InteractiveDesktop::askOkOrCancel(const ui::Dialog& dialog, bool& ok)
{
    const std::string accept = narrow(buttonText(dialog, ui::IDOK, u"OK"));
    const std::string refuse = narrow(buttonText(dialog, ui::IDCANCEL, u"Cancel"));
    while (true) {
        const std::optional<std::string> answer = terminal_.ask(accept + " or " + refuse + "? [" + accept + "]: ");
        if (!answer)
            return false;
        const std::string word = lower(*answer);
        // The accepting button is tried first, so Enter and any prefix common to both texts
        // accept. With "OK" and "Cancel", "o" accepts and "can" refuses.
        if (word.empty() || lower(accept).starts_with(word)) {
            ok = true;
            return true;
        }
        if (lower(refuse).starts_with(word)) {
            ok = false;
            return true;
        }
    }
}

void InteractiveDesktop::unansweredDialog(ui::Dialog& dialog)
{
    show(desktop::dialogName(dialog) + u"\n" + dialog.describeControls());
    while (!dialog.hasEnded()) {
        bool ok = false;
        // The order matters: a button pressed among the fields may already have ended the dialog,
        // and then OK or Cancel must not be asked for.
        if (!askFields(dialog) || dialog.hasEnded() || !askOkOrCancel(dialog, ok))
            return;
        report(desktop::perform(dialog, ok ? DialogAction::ok() : DialogAction::cancel()));
        // OK need not end the dialog. If it is still open, its controls are shown in their present
        // state and the fields are asked again.
        if (!dialog.hasEnded())
            show(u"the dialog is still open:\n" + dialog.describeControls());
    }
}

// Each round goes through the pages in order and asks for OK or Cancel once, after the last page,
// not page by page.
void InteractiveDesktop::unansweredSheet(ui::PropertySheet& sheet)
{
    show(desktop::sheetName(sheet));
    while (!sheet.hasEnded()) {
        for (int index = 0; index < sheet.GetPageCount() && !sheet.hasEnded(); ++index) {
            // The page is made active before its controls are described and asked about; one that
            // refuses is reported and skipped.
            if (!sheet.SetActivePage(index)) {
                report(u"page " + Lang::Platform::decimal(index) + u" cannot be shown");
                continue;
            }
            ui::PropertyPage& page = *sheet.GetActivePage();
            show(u"page " + desktop::quoted(page.caption()) + u"\n" + page.describeControls());
            if (!askFields(page))
                return;
        }
        bool ok = false;
        if (sheet.hasEnded() || !askOkOrCancel(*sheet.GetActivePage(), ok))
            return;
        sheet.PressButton(ok ? ui::PSBTN_OK : ui::PSBTN_CANCEL);
        if (!sheet.hasEnded())
            show(u"the property sheet is still open");
    }
}

int InteractiveDesktop::unansweredShellExecute(const desktop::ShellExecuteRequest& request)
{
    show(u"the control asks the shell to open " + desktop::quoted(request.file) +
        (request.verb.empty() ? u"" : u" (" + request.verb + u")"));
    const std::optional<std::string> answer = terminal_.ask("open it with its application? (y/N): ");
    // Opening a file starts another program, so it takes an explicit yes; Enter or a missing
    // answer is reported to the control as access denied.
    if (!answer || !isYes(lower(*answer)))
        return desktop::SE_ERR_ACCESSDENIED;
    return openWithApplication(request.file);
}

desktop::FileChooserResult InteractiveDesktop::unansweredFileChooser(const desktop::FileChooserRequest& request)
{
    show(desktop::chooserKind(request) + u" file dialog " + desktop::describeChooserRequest(request));
    std::u16string initial;
    // Builds the path that Enter will accept: directory "C:\Data" and name "a.bin" give
    // "C:\Data\a.bin", with no second separator if the directory already ends in one. A directory
    // without a name offers nothing.
    if (!request.initialName.empty()) {
        initial = request.initialDirectory;
        if (!initial.empty() && initial.back() != u'\\' && initial.back() != u'/')
            initial += u'\\';
        initial += request.initialName;
    }
    const bool several = (request.flags & desktop::OFN_ALLOWMULTISELECT) != 0;
    while (true) {
        const std::optional<std::string> answer = terminal_.ask(std::string(several ? "  paths" : "  path") +
            (initial.empty() ? "" : " [" + narrow(initial) + "]") + ", or cancel: ");
        if (!answer || *answer == "cancel")
            return std::nullopt;
        // Enter takes the offered path, or cancels when none was offered.
        if (answer->empty()) {
            if (initial.empty())
                return std::nullopt;
            return std::vector<std::u16string>{initial};
        }
        std::vector<ScriptToken> words;
        try {
            // The answer is split by the script's own lexer, so a path with blanks needs quotes
            // here too. A line it rejects is explained and asked for again.
            words = tokenizeLine(*answer);
        } catch (const ScriptError& error) {
            terminal_.out() << "  " << error.what() << '\n';
            continue;
        }
        if (words.size() > 1 && !several) {
            terminal_.out() << "  this dialog takes one path (quote a path with blanks)\n";
            continue;
        }
        std::vector<std::u16string> paths;
        for (const ScriptToken& word : words)
            paths.push_back(widen(word.text));
        // An answer that yields no words names no file, so the question is repeated instead of
        // returning an empty list.
        if (!paths.empty())
            return paths;
    }
}

void InteractiveDesktop::noticed(const desktop::Shown& shown)
{
    if (shown.kind == desktop::Shown::Kind::beep) {
        terminal_.out() << "(beep)\n";
        return;
    }
    std::u16string text = shown.describe();
    std::u16string indented = u"  ";
    // Indents each line of the description by two blanks, following lines as well as the first.
    for (const char16_t c : text) {
        indented += c;
        if (c == u'\n')
            indented += u"  ";
    }
    // A line break at the end would leave a line of mere blanks. "a\nb\n" has become "  a\n  b\n
    // " by now and is cut back to end at b; show() then adds the one line break.
    while (!indented.empty() && (indented.back() == u' ' || indented.back() == u'\n'))
        indented.pop_back();
    show(indented);
}

} // namespace host
