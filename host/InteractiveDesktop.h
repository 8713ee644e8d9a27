#pragma once

#include "host/ScriptDesktop.h"

namespace ui {
class DialogControl;
}

namespace host {

class Terminal;

// The desktop of a person at a terminal. Answers given as commands are used first, as in a script; any
// interaction without one is asked of the person as it arises: a message box's buttons, a menu's entries
// by number, a dialog's fields one by one (Enter keeps what is shown) and then OK or Cancel, a property
// sheet page by page, a file chooser's paths, whether to open a file with its application. Wait dialogs
// are shown as they appear, change and go. When the input ends, every question gets the answer that
// changes nothing.
class InteractiveDesktop final : public ScriptDesktop {
public:
    explicit InteractiveDesktop(Terminal& terminal) : terminal_(terminal) {}

protected:
    int unansweredMessageBox(const std::u16string& text, const std::u16string& caption, UINT flags) override;
    UINT unansweredMenu(const ui::Menu& menu) override;
    void unansweredDialog(ui::Dialog& dialog) override;
    void unansweredSheet(ui::PropertySheet& sheet) override;
    int unansweredShellExecute(const desktop::ShellExecuteRequest& request) override;
    desktop::FileChooserResult unansweredFileChooser(const desktop::FileChooserRequest& request) override;
    void noticed(const desktop::Shown& shown) override;

private:
    // Asks for every field a person can reach, in the dialog's order; false once the input has ended.
    bool askFields(ui::Dialog& dialog);
    bool askField(ui::Dialog& dialog, std::size_t index);
    // Asks OK or Cancel; false once the input has ended.
    bool askOkOrCancel(const ui::Dialog& dialog, bool& ok);
    void show(const std::u16string& text);
    void report(const std::u16string& problem);

    Terminal& terminal_;
};

} // namespace host
