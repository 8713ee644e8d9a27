#pragma once

#include "platform/desktop/Desktop.h"

#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace desktop {

// What a person saw, in order: each message box and menu with the answer it got.
struct Shown {
    enum class Kind { messageBox, menu };

    Kind kind = Kind::messageBox;
    std::u16string caption;
    std::u16string text; // a message box's text, or the menu's description
    UINT flags = 0;
    int result = 0; // the button, or the command chosen (0: dismissed)

    // One stable line, e.g. `message box "HARL KIV Explorer" error OK: <text> -> OK`.
    std::u16string describe() const;
};

// The tests' desktop: answers come from a queue, consumed in the order the interactions arise (depth
// first when they nest). An interaction that no answer expects is reported to the failure handler with
// its full text and gets the most harmless answer (Cancel or No where offered, no menu command).
class ScriptedDesktop : public Desktop {
public:
    using FailureHandler = std::function<void(const std::u16string& failure)>;

    explicit ScriptedDesktop(FailureHandler onFailure = {});

    // Answers for message boxes: the button to press, and optionally the text the box must show.
    ScriptedDesktop& answerMessageBox(int result);
    ScriptedDesktop& answerMessageBox(int result, std::u16string expectedText);

    // Answers for menus: choose a command by id, or an entry by its texts ("&New/&Directory..."), or
    // dismiss the menu.
    ScriptedDesktop& chooseMenuCommand(UINT command);
    ScriptedDesktop& chooseMenuEntry(std::u16string path);
    ScriptedDesktop& dismissMenu();

    int messageBox(const std::u16string& text, const std::u16string& caption, UINT flags) override;
    UINT trackPopupMenu(const ui::Menu& menu, UINT flags, int x, int y) override;

    const std::vector<Shown>& shown() const { return shown_; }
    std::vector<std::u16string> messageBoxTexts() const;
    std::size_t pendingAnswers() const { return answers_.size(); }
    const std::vector<std::u16string>& failures() const { return failures_; }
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
    using Answer = std::variant<MessageBoxAnswer, MenuAnswer>;

    void fail(std::u16string failure);

    FailureHandler onFailure_;
    std::deque<Answer> answers_;
    std::vector<Shown> shown_;
    std::vector<std::u16string> failures_;
};

} // namespace desktop
