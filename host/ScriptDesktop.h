#pragma once

#include "host/Answer.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Shown.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace host {

using com::UINT;

// The desktop of a script: the answers come from the script, given before the action that needs them and
// consumed in the order the interactions arise (depth first when they nest: the message box that a
// dialog's OK handler shows takes the answer after the dialog's). An interaction that no answer expects,
// or that the answer does not fit, is a failure with its full text (caption and text, or the dialog's
// template, title and controls) and gets the answer that changes nothing: Cancel or No where offered, no
// menu command, the dialog cancelled, nothing started by the shell, no file chosen. The script stops at
// the first failure, once the action that met it is over.
//
// A press on a file in the list that no drag answer expects is a press that never left its start: no
// drag, nothing dropped. Everything shown is recorded, in order, for the script's dumps.
class ScriptDesktop : public desktop::Desktop {
public:
    ScriptDesktop() = default;
    ~ScriptDesktop() override = default;
    ScriptDesktop(const ScriptDesktop&) = delete;
    ScriptDesktop& operator=(const ScriptDesktop&) = delete;

    void expect(Answer answer) { answers_.push_back(std::move(answer)); }
    // An answer for the interaction the next action shows first (the menu of a right-click, the drag of
    // a press), ahead of the answers given for what comes after it.
    void expectFirst(Answer answer) { answers_.push_front(std::move(answer)); }
    // The answers given that nothing has asked for yet, oldest first.
    const std::deque<Answer>& pendingAnswers() const noexcept { return answers_; }
    void forgetPendingAnswers() { answers_.clear(); }
    // Once the bar of the `dialog`th wait dialog with a Cancel button from now (1: the next) reaches
    // `bytes`, a person's left click lands on that button, once.
    void cancelWaitAt(std::uint32_t bytes, std::uint32_t dialog) { cancel_ = PendingCancel{bytes, dialog, {}}; }
    // The failures since the last call, in order.
    std::vector<std::u16string> takeFailures();

    const std::vector<desktop::Shown>& shown() const noexcept { return shown_; }

    int messageBox(const std::u16string& text, const std::u16string& caption, UINT flags) override;
    UINT trackPopupMenu(const ui::Menu& menu, UINT flags, int x, int y) override;
    void runModal(ui::Dialog& dialog) override;
    void runPropertySheet(ui::PropertySheet& sheet) override;
    void windowCreated(const ui::Dialog& window) override;
    void windowChanged(const ui::Dialog& window, const ui::DialogChange& change) override;
    void windowDestroyed(const ui::Dialog& window) override;
    int shellExecute(const desktop::ShellExecuteRequest& request) override;
    desktop::FileChooserResult chooseFile(const desktop::FileChooserRequest& request) override;
    com::DROPEFFECT doDragDrop(com::IDataObject& data, com::DROPEFFECT allowed, const ui::RECT* startRect) override;
    void beep(UINT type) override;

    // One step done in a running dialog or sheet: what went wrong, or empty.
    static std::u16string perform(ui::Dialog& dialog, const AnswerStep& step);
    static std::u16string perform(ui::PropertySheet& sheet, const AnswerStep& step);

protected:
    // What an interaction gets when no answer was given for it. Here: a failure and the answer that
    // changes nothing; the interactive desktop asks the person instead. A dialog or sheet still open
    // afterwards is cancelled.
    virtual int unansweredMessageBox(const std::u16string& text, const std::u16string& caption, UINT flags);
    virtual UINT unansweredMenu(const ui::Menu& menu);
    virtual void unansweredDialog(ui::Dialog& dialog);
    virtual void unansweredSheet(ui::PropertySheet& sheet);
    virtual int unansweredShellExecute(const desktop::ShellExecuteRequest& request);
    virtual desktop::FileChooserResult unansweredFileChooser(const desktop::FileChooserRequest& request);
    // A modeless window appeared, changed or went, or the desktop beeped: recorded, nobody answers.
    virtual void noticed(const desktop::Shown& shown);

    void fail(std::u16string failure);
    // A failure for an interaction no answer expects, with the answer that was next instead, if any.
    void failUnexpected(const std::u16string& interaction);

private:
    template <class Kind>
    bool frontIs() const
    {
        return !answers_.empty() && std::holds_alternative<Kind>(answers_.front().what);
    }
    template <class Kind>
    Kind take()
    {
        Kind answer = std::get<Kind>(std::move(answers_.front().what));
        answers_.pop_front();
        return answer;
    }
    std::size_t record(desktop::Shown shown);
    void pressCancelWhenDue(const ui::Dialog& window);
    UINT choose(const ui::Menu& menu, const MenuAnswer& answer);
    void runSteps(ui::Dialog& dialog, const std::vector<AnswerStep>& steps);
    void runSteps(ui::PropertySheet& sheet, const std::vector<AnswerStep>& steps);

    std::deque<Answer> answers_;
    std::vector<desktop::Shown> shown_;
    std::vector<std::u16string> failures_;
    struct PendingCancel {
        std::uint32_t bytes;
        std::uint32_t dialogsToCome; // counting the one it is for
        win::HWND window;            // that dialog, once it is made
    };
    std::optional<PendingCancel> cancel_;
};

} // namespace host
