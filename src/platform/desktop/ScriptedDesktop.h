#pragma once

#include "platform/desktop/Desktop.h"
#include "platform/desktop/DialogAction.h"
#include "platform/desktop/SheetAction.h"
#include "platform/desktop/Shown.h"
#include "platform/win/Types.h"

#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace desktop {

// The tests' desktop: answers come from a queue, consumed in the order the interactions arise (depth
// first when they nest: the message box that a dialog's OK handler shows takes the answer after the
// dialog's). An interaction that no answer expects is reported to the failure handler with its full text
// and gets the most harmless answer (Cancel or No where offered, no menu command, a dialog cancelled).
// It belongs to the thread that makes it.
class ScriptedDesktop : public Desktop {
public:
    using FailureHandler = std::function<void(const std::u16string& failure)>;

    explicit ScriptedDesktop(FailureHandler onFailure = {});
    ~ScriptedDesktop() override;
    ScriptedDesktop(const ScriptedDesktop&) = delete;
    ScriptedDesktop& operator=(const ScriptedDesktop&) = delete;

    // Answers for message boxes: the button to press, and optionally the text the box must show.
    ScriptedDesktop& answerMessageBox(int result);
    ScriptedDesktop& answerMessageBox(int result, std::u16string expectedText);

    // Answers for menus: choose a command by id, or an entry by its texts ("&New/&Directory..."), or
    // dismiss the menu.
    ScriptedDesktop& chooseMenuCommand(UINT command);
    ScriptedDesktop& chooseMenuEntry(std::u16string path);
    ScriptedDesktop& dismissMenu();

    // The answer for a modal dialog made from template `dialogId`: the actions, in order, until the
    // dialog ends. A dialog that ends before its last action, or is still open after it, is a failure
    // (the second is then cancelled).
    ScriptedDesktop& answerDialog(int dialogId, std::vector<DialogAction> actions);

    // The answer for a property sheet titled `title`: the steps, in order, until OK or Cancel ends it; a
    // sheet that ends early or is still open afterwards is a failure, as for a dialog.
    ScriptedDesktop& answerPropertySheet(std::u16string title, std::vector<SheetAction> actions);

    // The answer for the next request to the shell (see ShellExecuteRequest.h for the numbers).
    ScriptedDesktop& answerShellExecute(int result);

    // Answers for the next file chooser: the paths chosen (more than one only where the request allows
    // multiple selection), or cancel.
    ScriptedDesktop& chooseFiles(std::vector<std::u16string> paths);
    ScriptedDesktop& cancelFileChooser();

    // The answer for the next drag the control starts: plays the drop target with the data object and the
    // effects allowed, and returns the effect of the drop (see shell/DragDropPlayers.h for the shell's and
    // a window's side).
    using DragDropAnswer = std::function<com::DROPEFFECT(com::IDataObject& data, com::DROPEFFECT allowed)>;
    ScriptedDesktop& answerDragDrop(DragDropAnswer answer);

    // Records, from now on, the cursor of this thread changing to the wait cursor and back.
    ScriptedDesktop& followCursor();

    int messageBox(const std::u16string& text, const std::u16string& caption, UINT flags) override;
    UINT trackPopupMenu(const ui::Menu& menu, UINT flags, int x, int y) override;
    void runModal(ui::Dialog& dialog) override;
    void runPropertySheet(ui::PropertySheet& sheet) override;
    void windowCreated(const ui::Dialog& window) override;
    void windowChanged(const ui::Dialog& window, const ui::DialogChange& change) override;
    void windowDestroyed(const ui::Dialog& window) override;
    int shellExecute(const ShellExecuteRequest& request) override;
    FileChooserResult chooseFile(const FileChooserRequest& request) override;
    // Needs no answer: only recorded.
    void beep(UINT type) override;
    // Unexpected: nothing is dropped.
    com::DROPEFFECT doDragDrop(com::IDataObject& data, com::DROPEFFECT allowed, const ui::RECT* startRect) override;

    const std::vector<Shown>& shown() const { return shown_; }
    // The requests to the shell and to file choosers, in order (also in shown()).
    const std::vector<ShellExecuteRequest>& shellRequests() const { return shellRequests_; }
    const std::vector<FileChooserRequest>& fileChooserRequests() const { return fileChooserRequests_; }
    // Every entry of shown() described, in order.
    std::vector<std::u16string> record() const;
    std::vector<std::u16string> messageBoxTexts() const;
    // The message boxes of shown(), in order.
    std::vector<Shown> messageBoxes() const;
    std::size_t pendingAnswers() const { return answers_.size(); }
    const std::vector<std::u16string>& failures() const { return failures_; }
    // Forgets what was shown and asked (the pending answers stay).
    void clearRecord();

private:
    struct MessageBoxAnswer {
        int result;
        bool checkText;
        std::u16string expectedText;
    };
    struct MenuAnswer {
        enum class By { command, entry, dismiss } by;
        UINT command;
        std::u16string entry;
    };
    struct DialogAnswer {
        int dialogId;
        std::vector<DialogAction> actions;
    };
    struct SheetAnswer {
        std::u16string title;
        std::vector<SheetAction> actions;
    };
    struct ShellExecuteAnswer {
        int result;
    };
    struct FileChooserAnswer {
        FileChooserResult chosen;
    };
    struct DragAnswer {
        DragDropAnswer play;
    };
    using Answer = std::variant<MessageBoxAnswer, MenuAnswer, DialogAnswer, SheetAnswer, ShellExecuteAnswer,
        FileChooserAnswer, DragAnswer>;

    void fail(std::u16string failure);
    void cursorChanged(win::HCURSOR cursor);

    FailureHandler onFailure_;
    std::deque<Answer> answers_;
    std::vector<Shown> shown_;
    std::vector<ShellExecuteRequest> shellRequests_;
    std::vector<FileChooserRequest> fileChooserRequests_;
    std::vector<std::u16string> failures_;
    bool followingCursor_ = false;
    bool waitCursorShown_ = false;
    std::function<void(win::HCURSOR)> previousCursorListener_;
};

} // namespace desktop
