/*
 * Answers the program's interactions from a queue of scripted answers and keeps a record of what
 * was shown. A message box, menu, dialog, property sheet, file chooser or shell request is
 * recorded first, then settled by the front answer if that is of the right kind, or else by an
 * overridable unanswered method, and its outcome is written back into the record. Records are
 * reached by index because one interaction can raise others before it ends. A mismatch does not
 * throw: it is added to failures_, which the caller collects with takeFailures.
 */
#include "host/ScriptDesktop.h"

#include "platform/desktop/DialogDriver.h"
#include "platform/ui/ButtonCtrl.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/PropertySheet.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "text/Decimal.h"
#include "text/Utf8.h"

namespace host {
namespace {

using desktop::Shown;

// Gives "1 step" but "2 steps", for the messages of both runSteps.
std::u16string stepsLeft(std::size_t count)
{
    return Lang::Platform::decimal(static_cast<long long>(count)) + (count == 1 ? u" step" : u" steps");
}

// The step with the half of the moment it leaves alone taken from the picker as it is now.
std::u16string performPick(ui::Dialog& dialog, const AnswerStep& step, desktop::DialogAction& action)
{
    // The step gives both date and time, so there is nothing to fill in. An empty string means
    // success here and in perform; any other text is the problem to report.
    if (step.pick == AnswerStep::Pick::whole)
        return {};
    ui::DateTimeCtrl* picker = dialog.item<ui::DateTimeCtrl>(action.control);
    if (!picker)
        return u"it has no date and time picker " + Lang::Platform::decimal(action.control);
    ui::SYSTEMTIME now;
    // A picker that holds no valid time, such as one whose check box is clear, lends the current
    // local time instead.
    if (picker->GetTime(now) != ui::GDT_VALID)
        now = ui::currentLocalTime();
    ui::SYSTEMTIME& time = action.time;
    // A step that gives only 5 March, on a picker showing 14:30:10, sets 5 March at 14:30:10; a
    // step that gives only a time keeps the picker's date in the same way.
    if (step.pick == AnswerStep::Pick::dateOnly) {
        time.wHour = now.wHour;
        time.wMinute = now.wMinute;
        time.wSecond = now.wSecond;
    } else {
        time.wYear = now.wYear;
        time.wMonth = now.wMonth;
        time.wDay = now.wDay;
    }
    return {};
}

} // namespace

// The swap leaves failures_ empty, so each failure is handed out once.
std::vector<std::u16string> ScriptDesktop::takeFailures()
{
    std::vector<std::u16string> failures;
    failures.swap(failures_);
    return failures;
}

void ScriptDesktop::fail(std::u16string failure) { failures_.push_back(std::move(failure)); }

// Besides the interaction, the message names the answer at the front of the queue and its script
// line, which shows where script and program parted. That answer is only described, not taken.
void ScriptDesktop::failUnexpected(const std::u16string& interaction)
{
    // Descriptions may end in line breaks; they are stripped so that the note on the next answer
    // follows directly.
    std::u16string failure = u"unexpected " + interaction;
    while (!failure.empty() && failure.back() == u'\n')
        failure.pop_back();
    if (!answers_.empty())
        failure += u"\n(the next answer is " + Lang::Platform::fromUtf8(answers_.front().describe()) + u" of line " +
            Lang::Platform::decimal(answers_.front().line) + u")";
    fail(std::move(failure));
}

// Returns an index rather than a reference, because an interaction nested in this one appends to
// shown_ and may move its elements.
std::size_t ScriptDesktop::record(Shown shown)
{
    shown_.push_back(std::move(shown));
    return shown_.size() - 1;
}

int ScriptDesktop::messageBox(const std::u16string& text, const std::u16string& caption, UINT flags)
{
    // The harmless result stands in the record while the box is open, and remains the result if
    // the script's answer does not fit.
    const int harmless = desktop::harmlessResult(flags);
    const std::size_t entry = record(Shown{Shown::Kind::messageBox, caption, text, flags, harmless});
    int result = harmless;
    if (frontIs<BoxAnswer>()) {
        const BoxAnswer answer = take<BoxAnswer>();
        // An answer without a text accepts any message. The text is compared before the button, so
        // a wrong message is reported as such even if the button is not offered either.
        if (answer.text && *answer.text != text)
            fail(u"message box shows \"" + text + u"\", the script expects \"" + *answer.text + u"\"");
        else if (!ui::messageBoxOffers(flags, answer.button))
            fail(u"the script presses " + desktop::resultName(answer.button) + u", which " + shown_[entry].describe() +
                u" does not offer");
        else
            result = answer.button;
    } else {
        // InteractiveDesktop overrides this to ask the person; the version below records a
        // failure.
        result = unansweredMessageBox(text, caption, flags);
    }
    shown_[entry].result = result;
    return result;
}

int ScriptDesktop::unansweredMessageBox(const std::u16string& text, const std::u16string& caption, UINT flags)
{
    const int harmless = desktop::harmlessResult(flags);
    failUnexpected(Shown{Shown::Kind::messageBox, caption, text, flags, harmless}.describe());
    return harmless;
}

UINT ScriptDesktop::trackPopupMenu(const ui::Menu& menu, UINT, int, int)
{
    const std::size_t entry = record(Shown{Shown::Kind::menu, {}, menu.describe(), 0, 0});
    // Both ways give 0 when nothing is chosen, so the caller sees a dismissed menu.
    const UINT command = frontIs<MenuAnswer>() ? choose(menu, take<MenuAnswer>()) : unansweredMenu(menu);
    shown_[entry].result = static_cast<int>(command);
    return command;
}

// Finds the entry by its place in the menu or by its command, then checks that a person could
// choose it. Each refusal records a failure and returns 0; a deliberate dismissal returns 0
// without one.
UINT ScriptDesktop::choose(const ui::Menu& menu, const MenuAnswer& answer)
{
    const ui::Menu::Item* item = nullptr;
    bool reachable = true;
    UINT command = 0;
    switch (answer.by) {
    case MenuAnswer::By::dismiss:
        return 0;
    case MenuAnswer::By::entry:
        command = desktop::commandAt(menu, answer.entry, &item, true);
        break;
    case MenuAnswer::By::command:
        // Only this lookup can change reachable; a lookup by entry leaves it true.
        item = desktop::commandEntry(menu, answer.command, reachable);
        command = item ? item->command : 0;
        break;
    }
    if (!item) {
        fail(u"the script chooses an entry the menu does not have:\n" + menu.describe());
        return 0;
    }
    // Command 0 is refused too, as the caller could not tell it from a menu closed without a
    // choice.
    if (!reachable || command == 0 || !ui::isSelectable(*item)) {
        fail(u"the script chooses \"" + item->text + u"\", which cannot be chosen:\n" + menu.describe());
        return 0;
    }
    return command;
}

UINT ScriptDesktop::unansweredMenu(const ui::Menu& menu)
{
    failUnexpected(u"menu\n" + menu.describe());
    return 0;
}

void ScriptDesktop::runModal(ui::Dialog& dialog)
{
    // The entry takes its place now, before whatever the dialog's handlers show, and its final values at
    // the end.
    const std::size_t entry = record(Shown{Shown::Kind::dialog, dialog.GetWindowText(), {}, 0, 0, dialog.templateId()});
    if (frontIs<DialogAnswer>()) {
        // The answer is taken before its steps run, because a step may raise a message box or
        // another dialog that looks at the front of the queue itself.
        const DialogAnswer answer = take<DialogAnswer>();
        // A template id of 0 means the answer names its dialog by title; otherwise the ids must
        // agree and the title is not looked at.
        const bool fits = answer.templateId ? answer.templateId == dialog.templateId() : answer.title == dialog.GetWindowText();
        if (fits)
            runSteps(dialog, answer.steps);
        else
            fail(desktop::dialogName(dialog) + u" appears, the script expects " +
                (answer.templateId ? u"dialog " + Lang::Platform::decimal(answer.templateId) : u"dialog " + desktop::quoted(answer.title)));
    } else {
        unansweredDialog(dialog);
    }
    // Covers a dialog that did not fit its answer, one whose steps ran out and one nobody
    // answered, so that a result exists to be recorded below.
    if (!dialog.hasEnded())
        desktop::cancelDialog(dialog);
    // The reference is taken only now that the handlers have run; one held from the start could
    // dangle after they added records. The caption is read again as it may have changed meanwhile.
    Shown& done = shown_[entry];
    done.caption = dialog.GetWindowText();
    done.text = dialog.describeControls();
    done.result = dialog.result();
}

void ScriptDesktop::runSteps(ui::Dialog& dialog, const std::vector<AnswerStep>& steps)
{
    // Named once at the start, so all failures of this answer carry the same name even if a step
    // changes the title.
    const std::u16string name = desktop::dialogName(dialog);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Checked before each step, so ending on the last one is no failure. If the third of five
        // steps closes the dialog, i is 3 here and the message speaks of the last 2 steps.
        if (dialog.hasEnded()) {
            fail(name + u" ended with " + desktop::resultName(dialog.result()) + u" before the last " +
                stepsLeft(steps.size() - i) + u" of its answer");
            return;
        }
        // A problem is recorded and the remaining steps still run, so one pass can report several.
        const std::u16string problem = perform(dialog, steps[i]);
        if (!problem.empty())
            fail(name + u": " + problem);
    }
    // Only the report is made here; runModal does the cancelling after this returns.
    if (!dialog.hasEnded())
        fail(name + u" is still open at the end of its answer, and is cancelled\n" + dialog.describeControls());
}

// The dialog is left open, and runModal then cancels it.
void ScriptDesktop::unansweredDialog(ui::Dialog& dialog)
{
    failUnexpected(desktop::dialogName(dialog) + u"\n" + dialog.describeControls());
}

void ScriptDesktop::runPropertySheet(ui::PropertySheet& sheet)
{
    const std::size_t entry = record(Shown{Shown::Kind::propertySheet, sheet.title(), {}, sheet.flags(), 0, 0});
    if (frontIs<SheetAnswer>()) {
        const SheetAnswer answer = take<SheetAnswer>();
        // Sheets are matched by title alone.
        if (answer.title == sheet.title())
            runSteps(sheet, answer.steps);
        else
            fail(desktop::sheetName(sheet) + u" appears, the script expects property sheet " + desktop::quoted(answer.title));
    } else {
        unansweredSheet(sheet);
    }
    // The sheet's counterpart of cancelDialog in runModal, for a sheet that no step or person has
    // ended.
    if (!sheet.hasEnded())
        sheet.PressButton(ui::PSBTN_CANCEL);
    Shown& done = shown_[entry];
    done.text = sheet.describePages();
    done.result = sheet.result();
}

// Follows the same rules as the version for dialogs: an early end stops the steps, a failed step
// does not, and a sheet still open is reported here but cancelled by runPropertySheet.
void ScriptDesktop::runSteps(ui::PropertySheet& sheet, const std::vector<AnswerStep>& steps)
{
    const std::u16string name = desktop::sheetName(sheet);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (sheet.hasEnded()) {
            fail(name + u" ended with " + desktop::resultName(sheet.result()) + u" before the last " +
                stepsLeft(steps.size() - i) + u" of its answer");
            return;
        }
        const std::u16string problem = perform(sheet, steps[i]);
        if (!problem.empty())
            fail(name + u": " + problem);
    }
    if (!sheet.hasEnded())
        fail(name + u" is still open at the end of its answer, and is cancelled\n" + sheet.describePages());
}

void ScriptDesktop::unansweredSheet(ui::PropertySheet& sheet)
{
    failUnexpected(desktop::sheetName(sheet) + u"\n" + sheet.describePages());
}

std::u16string ScriptDesktop::perform(ui::Dialog& dialog, const AnswerStep& step)
{
    if (step.kind == AnswerStep::Kind::selectPage)
        return u"the script chooses a page, but a dialog has no pages";
    // A copy, since performPick may complete the time in it while the script's step stays as
    // written.
    desktop::DialogAction action = step.action;
    if (std::u16string problem = performPick(dialog, step, action); !problem.empty())
        return problem;
    return desktop::perform(dialog, action);
}

std::u16string ScriptDesktop::perform(ui::PropertySheet& sheet, const AnswerStep& step)
{
    // An empty page name means that the page is chosen by its index.
    if (step.kind == AnswerStep::Kind::selectPage)
        return desktop::perform(sheet, step.page.empty() ? desktop::SheetAction::selectPage(step.pageIndex)
                                                         : desktop::SheetAction::selectPage(step.page));
    desktop::DialogAction action = step.action;
    // The picker is looked up on the active page, where the step acts. With no active page the
    // action is passed on without being completed.
    if (ui::PropertyPage* page = sheet.GetActivePage()) {
        if (std::u16string problem = performPick(*page, step, action); !problem.empty())
            return u"page " + desktop::quoted(page->caption()) + u": " + problem;
    }
    return desktop::perform(sheet, desktop::SheetAction(action));
}

void ScriptDesktop::windowCreated(const ui::Dialog& window)
{
    constexpr int waitProgressBar = 268;
    // The order of the tests matters: the count goes down only for a window with both a progress
    // bar and a Cancel button, and only until one has been picked. With dialogsToCome at 2, the
    // first such window brings it to 1 and the second to 0, and the second window's handle is kept
    // for pressCancelWhenDue.
    if (cancel_ && !cancel_->window && window.item<ui::ProgressCtrl>(waitProgressBar) &&
        window.item<ui::ButtonCtrl>(ui::IDCANCEL) && --cancel_->dialogsToCome == 0)
        cancel_->window = window.hwnd();
    const std::u16string state = window.IsWindowVisible() ? u"shown " : u"created hidden ";
    // The new record is passed straight on, so noticed sees exactly what was stored.
    noticed(shown_[record(Shown{Shown::Kind::windowCreated, window.GetWindowText(),
        state + desktop::placement(window) + u"\n" + window.describeControls(), 0, 0, window.templateId()})]);
}

void ScriptDesktop::windowChanged(const ui::Dialog& window, const ui::DialogChange& change)
{
    // A control number of 0 marks a change of the window itself; otherwise the number comes first,
    // as in "12 " and then the change.
    const std::u16string what =
        change.control ? Lang::Platform::decimal(change.control) + u" " + change.change : change.change;
    noticed(shown_[record(Shown{Shown::Kind::windowChanged, window.GetWindowText(), what, 0, 0, window.templateId()})]);
    // Comes after the record, so the progress that triggers the click is already noted when the
    // click is posted.
    pressCancelWhenDue(window);
}

// The click is posted, as a person's is: the control's wait takes it from the queue while the transfer runs.
void ScriptDesktop::pressCancelWhenDue(const ui::Dialog& window)
{
    // Has to equal the constant in windowCreated, or the window picked there would not have its
    // bar found here.
    constexpr int waitProgressBar = 268;
    if (!cancel_ || cancel_->window != window.hwnd())
        return;
    const auto* bar = window.item<ui::ProgressCtrl>(waitProgressBar);
    const auto* button = window.item<ui::ButtonCtrl>(ui::IDCANCEL);
    // The sign is tested before the cast, since a position of -1 would become 4294967295 and count
    // as reached. With bytes at 1000, a position of 999 still waits and 1000 presses.
    if (!bar || !button || !button->usable() || bar->GetPos() < 0 ||
        static_cast<std::uint32_t>(bar->GetPos()) < cancel_->bytes)
        return;
    // Cleared before posting, so that further progress does not press Cancel a second time.
    cancel_.reset();
    // A button from 10 to 60 across and 20 to 40 down is clicked at 35, 30, with x in the low word
    // and y in the high word.
    const ui::RECT rect = button->windowRect();
    const win::LPARAM centre = win::MAKELPARAM(static_cast<win::WORD>((rect.left + rect.right) / 2),
                                               static_cast<win::WORD>((rect.top + rect.bottom) / 2));
    (void)win::PostMessageW(window.hwnd(), win::WM_LBUTTONDOWN, win::MK_LBUTTON, centre);
    (void)win::PostMessageW(window.hwnd(), win::WM_LBUTTONUP, 0, centre);
}

void ScriptDesktop::windowDestroyed(const ui::Dialog& window)
{
    noticed(shown_[record(Shown{Shown::Kind::windowDestroyed, window.GetWindowText(), {}, 0, 0, window.templateId()})]);
}

// The sound type is stored in the field that holds a message box's flags.
void ScriptDesktop::beep(UINT type) { noticed(shown_[record(Shown{Shown::Kind::beep, {}, {}, type})]); }

// Called for windows that appear, change or go and for beeps, none of which wait for an answer.
// The record is already made, so nothing is left to do here; InteractiveDesktop overrides it to
// show them.
void ScriptDesktop::noticed(const Shown&) {}

int ScriptDesktop::shellExecute(const desktop::ShellExecuteRequest& request)
{
    const std::size_t entry = record(Shown{Shown::Kind::shellExecute, {}, desktop::describeShellRequest(request), 0, 0});
    // The script's result is returned as it stands, whether it means success or failure.
    const int result = frontIs<ShellAnswer>() ? take<ShellAnswer>().result : unansweredShellExecute(request);
    shown_[entry].result = result;
    return result;
}

int ScriptDesktop::unansweredShellExecute(const desktop::ShellExecuteRequest& request)
{
    // Nothing is started, as when the person may not run anything.
    failUnexpected(Shown{Shown::Kind::shellExecute, {}, desktop::describeShellRequest(request), 0,
        desktop::SE_ERR_ACCESSDENIED}.describe());
    // ShellExecute reports failure with values of 32 or less, and this is one of them.
    return desktop::SE_ERR_ACCESSDENIED;
}

desktop::FileChooserResult ScriptDesktop::chooseFile(const desktop::FileChooserRequest& request)
{
    // The record starts as cancelled, so an empty choice needs no further change to it.
    const std::size_t entry = record(Shown{Shown::Kind::fileChooser, desktop::chooserKind(request),
        desktop::describeChooserRequest(request), request.flags, ui::IDCANCEL});
    desktop::FileChooserResult chosen;
    if (frontIs<FileAnswer>()) {
        chosen = take<FileAnswer>().chosen;
        // Several paths fit only a request that allows multiple selection; otherwise the choice is
        // dropped and the program sees a cancelled chooser.
        if (chosen && chosen->size() > 1 && !(request.flags & desktop::OFN_ALLOWMULTISELECT)) {
            fail(u"the script chooses several paths in " + shown_[entry].describe() + u", which takes one");
            chosen.reset();
        }
    } else {
        chosen = unansweredFileChooser(request);
    }
    if (chosen) {
        shown_[entry].result = ui::IDOK;
        shown_[entry].chosen = *chosen;
    }
    return chosen;
}

desktop::FileChooserResult ScriptDesktop::unansweredFileChooser(const desktop::FileChooserRequest& request)
{
    failUnexpected(Shown{Shown::Kind::fileChooser, desktop::chooserKind(request),
        desktop::describeChooserRequest(request), request.flags, ui::IDCANCEL}.describe());
    return std::nullopt;
}

com::DROPEFFECT ScriptDesktop::doDragDrop(com::IDataObject& data, com::DROPEFFECT allowed, const ui::RECT*)
{
    // A drag without an answer is neither recorded nor a failure, unlike the interactions above.
    if (!frontIs<DragAnswer>())
        return com::DROPEFFECT_NONE; // the press never left its start: no drag
    const DragAnswer answer = take<DragAnswer>();
    // Recorded before it plays: what the drop target does (a message box, say) comes after the drag.
    const std::size_t entry = record(Shown{Shown::Kind::dragDrop, {}, u"allowing " + desktop::dropEffectName(allowed), 0,
        static_cast<int>(com::DROPEFFECT_NONE)});
    // An answer with nothing to play still counts as a drag and is recorded, with no effect.
    const com::DROPEFFECT effect = answer.play ? answer.play(data, allowed) : com::DROPEFFECT_NONE;
    shown_[entry].result = static_cast<int>(effect);
    return effect;
}

} // namespace host
