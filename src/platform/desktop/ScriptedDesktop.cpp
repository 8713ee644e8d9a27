/*
 * Answers the control's requests from a queue filled beforehand and records what was shown. Each
 * request looks at the front answer: one of another kind stays queued and the request counts as
 * unexpected, while one of the right kind is used up even when its content does not fit. A
 * mismatch goes to fail() and the control still gets a harmless reply, so the run continues.
 * Dialogs, sheets and drags can raise further requests while they run, so their answer leaves the
 * queue first and their record entry is completed afterwards. Beeps, window notifications and
 * cursor changes are recorded without an answer.
 */
#include "platform/desktop/ScriptedDesktop.h"

#include "platform/desktop/DialogDriver.h"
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

ScriptedDesktop& ScriptedDesktop::answerDragDrop(DragDropAnswer answer)
{
    answers_.push_back(DragAnswer{std::move(answer)});
    return *this;
}

com::DROPEFFECT ScriptedDesktop::doDragDrop(com::IDataObject& data, com::DROPEFFECT allowed, const ui::RECT*)
{
    Shown shown{Shown::Kind::dragDrop, {}, u"allowing " + dropEffectName(allowed), 0,
        static_cast<int>(com::DROPEFFECT_NONE)};
    // Null both when the queue is empty and when the next answer is for something else.
    const DragAnswer* answer = answers_.empty() ? nullptr : std::get_if<DragAnswer>(&answers_.front());
    if (!answer) {
        fail(u"unexpected " + shown.describe());
        shown_.push_back(shown);
        return com::DROPEFFECT_NONE;
    }
    // Copied out before the pop destroys the answer. It must be off the queue before it plays, so
    // that a message box raised by the drop finds its own answer at the front.
    DragDropAnswer play = answer->play;
    answers_.pop_front();
    // Recorded before it plays: what the drop target does (a message box, say) comes after the drag.
    const std::size_t at = shown_.size();
    shown_.push_back(shown);
    // An empty function stands for a drag that drops nothing.
    const com::DROPEFFECT effect = play ? play(data, allowed) : com::DROPEFFECT_NONE;
    // Reached by position, since entries added during play could invalidate a reference. The
    // record must therefore not be cleared while a drag plays.
    shown_[at].result = static_cast<int>(effect);
    return effect;
}

ScriptedDesktop::ScriptedDesktop(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

// The listener installed by followCursor holds this object's address, so it has to be replaced
// before the object goes.
ScriptedDesktop::~ScriptedDesktop()
{
    if (followingCursor_)
        win::setCursorListener(std::move(previousCursorListener_));
}

ScriptedDesktop& ScriptedDesktop::answerMessageBox(int result)
{
    // The false means that the text is not checked and any message is accepted.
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
    // Starts with the harmless button, which remains the reply in each failing branch below.
    Shown shown{Shown::Kind::messageBox, caption, text, flags, harmlessResult(flags)};
    const MessageBoxAnswer* answer =
        answers_.empty() ? nullptr : std::get_if<MessageBoxAnswer>(&answers_.front());
    if (!answer) {
        fail(u"unexpected " + shown.describe());
    } else if (answer->checkText && answer->expectedText != text) {
        fail(u"message box shows \"" + text + u"\", the script expects \"" + answer->expectedText + u"\"");
        // The answer was meant for a message box, so it is used up despite the mismatch; otherwise
        // it would be compared with the next box too.
        answers_.pop_front();
    } else if (!ui::messageBoxOffers(flags, answer->result)) {
        // With IDYES scripted for a box that has OK alone, the failure is noted and the control
        // receives IDOK.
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
    // Stays null for a dismissed menu and for an entry not found; the check of answer->by below
    // tells the two apart.
    const ui::Menu::Item* item = nullptr;
    bool reachable = true;
    switch (answer->by) {
    case MenuAnswer::By::dismiss:
        break;
    case MenuAnswer::By::command:
        item = commandEntry(menu, answer->command, reachable);
        break;
    case MenuAnswer::By::entry:
        // Texts must match with their ampersands here, as mnemonics are not ignored. The returned
        // command is dropped because item tells more: a grayed popup on the way is reported as not
        // selectable, not as missing.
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
    // Popped this late because answer points into the queue and is read up to here.
    answers_.pop_front();
    shown_.push_back(shown);
    return static_cast<UINT>(shown.result);
}

ScriptedDesktop& ScriptedDesktop::answerDialog(int dialogId, std::vector<DialogAction> actions)
{
    // dialogId is compared with the dialog's template id when a dialog runs.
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
    // No value means cancelled. An empty list of paths is something else, which chooseFile reports
    // as a mistake in the script.
    answers_.push_back(FileChooserAnswer{std::nullopt});
    return *this;
}

int ScriptedDesktop::shellExecute(const ShellExecuteRequest& request)
{
    // Kept whole beside the one-line description in the record, whether or not an answer is
    // queued.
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
    // Stays without a value, which the control sees as cancelled, unless the last branch fills it.
    FileChooserResult chosen;
    const FileChooserAnswer* answer =
        answers_.empty() ? nullptr : std::get_if<FileChooserAnswer>(&answers_.front());
    if (!answer) {
        fail(u"unexpected " + shown.describe());
    } else if (answer->chosen && answer->chosen->empty()) {
        fail(u"the script chooses no path in " + shown.describe());
        answers_.pop_front();
    } else if (answer->chosen && answer->chosen->size() > 1 && !(request.flags & OFN_ALLOWMULTISELECT)) {
        // Two paths for a request without OFN_ALLOWMULTISELECT end here, and the control gets none
        // of them.
        fail(u"the script chooses several paths in " + shown.describe() + u", which takes one");
        answers_.pop_front();
    } else {
        chosen = answer->chosen;
        answers_.pop_front();
    }
    if (chosen) {
        // Overwrites the IDCANCEL that the entry started with, so the record tells a choice from a
        // cancellation or a mismatch.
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
    // A second call must do nothing: it would store this object's own listener as the previous
    // one, and cursorChanged would then call itself without end.
    if (!followingCursor_) {
        followingCursor_ = true;
        // The state at the start is the base for later comparison, so a wait cursor that is
        // already up is not recorded as a change. The listener captures this, so the object must
        // stay where it is in memory from now on.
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
    // In the first two branches actions stays empty, so the dialog gets no steps and is cancelled
    // below.
    if (!answer) {
        fail(u"unexpected " + name + u"\n" + dialog.describeControls());
    } else if (answer->dialogId != dialog.templateId()) {
        fail(name + u" appears, the script expects dialog " + Lang::Platform::decimal(answer->dialogId));
        answers_.pop_front();
    } else {
        // Taken out before the first action runs, since an action may open a message box or
        // another dialog that needs the next answer.
        actions = std::move(answer->actions);
        answers_.pop_front();
        scripted = true;
    }

    for (std::size_t i = 0; i < actions.size(); ++i) {
        // Checked before each step, so ending on the last one is no failure. With three steps and
        // a dialog that ends in the first, i is 1 here and the message counts 3 - 1 = 2 steps
        // left.
        if (dialog.hasEnded()) {
            fail(name + u" ended with " + resultName(dialog.result()) + u" before the last " +
                 Lang::Platform::decimal(static_cast<long long>(actions.size() - i)) + u" steps of its script");
            break;
        }
        const std::u16string problem = perform(dialog, actions[i]);
        // A step that fails does not stop the script; the following ones are still tried.
        if (!problem.empty())
            fail(name + u": " + problem);
    }
    if (!dialog.hasEnded()) {
        // Without a script the failure has already been reported above, so it is not reported
        // twice.
        if (scripted)
            fail(name + u" is still open at the end of its script, and is cancelled\n" + dialog.describeControls());
        cancelDialog(dialog);
    }

    // The reference is taken this late because dialogs and boxes shown meanwhile have added
    // entries. The caption is read again, as handlers may have changed it.
    Shown& done = shown_[entry];
    done.caption = dialog.GetWindowText();
    done.text = dialog.describeControls();
    done.result = dialog.result();
}


// Runs a sheet by the same plan as runModal, with steps that either change the page or act on the
// page shown.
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
        // Moved out and popped first, for the same reason as in runModal: pages may raise requests
        // of their own.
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
        // A sheet that the script leaves open is a failure of the script. An unexpected sheet
        // comes here too, but is cancelled without a second report.
        if (scripted)
            fail(name + u" is still open at the end of its script, and is cancelled\n" + sheet.describePages());
        sheet.PressButton(ui::PSBTN_CANCEL);
    }

    Shown& done = shown_[entry];
    done.text = sheet.describePages();
    done.result = sheet.result();
}


void ScriptedDesktop::windowCreated(const ui::Dialog& window)
{
    // The entry holds the state, the placement and the controls as they are now, because later
    // changes are recorded as entries of their own.
    const std::u16string state = window.IsWindowVisible() ? u"shown " : u"created hidden ";
    shown_.push_back(Shown{Shown::Kind::windowCreated, window.GetWindowText(),
                           state + placement(window) + u"\n" + window.describeControls(), 0, 0, window.templateId()});
}

void ScriptedDesktop::windowChanged(const ui::Dialog& window, const ui::DialogChange& change)
{
    // An id of 0 means that no control is named, and the change stands alone. Otherwise the id
    // goes in front, so control 12 gives "12 " and then the change.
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
    // Records the moves into and out of the wait cursor and nothing else: wait, wait, arrow gives
    // two entries, and a change between two other cursors gives none.
    if (wait != waitCursorShown_) {
        waitCursorShown_ = wait;
        shown_.push_back(Shown{Shown::Kind::cursor, {}, cursorName(cursor), 0, 0, 0});
    }
    // Passed on for each change, recorded or not, so the listener that was there before keeps
    // working.
    if (previousCursorListener_)
        previousCursorListener_(cursor);
}

// Builds the descriptions anew from the entries, so a dialog that is still running appears with
// its preliminary values.
std::vector<std::u16string> ScriptedDesktop::record() const
{
    std::vector<std::u16string> lines;
    lines.reserve(shown_.size());
    for (const Shown& shown : shown_)
        lines.push_back(shown.describe());
    return lines;
}

// Returns copies, which stay valid after clearRecord.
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

// Queued answers and failures are kept, so a test can clear what was shown halfway through a
// script.
void ScriptedDesktop::clearRecord()
{
    shown_.clear();
    shellRequests_.clear();
    fileChooserRequests_.clear();
}

// Stored before the handler is told, so the failure is on the list even if the handler throws.
// Without a handler it is just collected.
void ScriptedDesktop::fail(std::u16string failure)
{
    failures_.push_back(failure);
    if (onFailure_)
        onFailure_(failures_.back());
}

} // namespace desktop
