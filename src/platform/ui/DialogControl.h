#pragma once

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/PlacedWindow.h"

#include <string>
#include <vector>

namespace ui {

class Dialog;

using win::BOOL;
using win::LPARAM;
using win::LRESULT;
using win::WPARAM;

// A child control of a dialog, made from its entry in the template. Every change of what it shows is
// kept in its history, one line each ("text \"x\"", "hidden", "position 5"), and told to its dialog,
// which passes it on to the desktop while the dialog is a modeless window on screen.
class DialogControl : public PlacedWindow {
public:
    DialogControl(Dialog& dialog, const ControlTemplate& entry);
    ~DialogControl() override = default;

    int id() const noexcept { return id_; }
    ControlClass controlClass() const noexcept { return class_; }
    DWORD style() const noexcept { return style_; }
    Dialog& dialog() const noexcept { return dialog_; }

    const std::u16string& GetWindowText() const noexcept { return text_; }
    // Setting the text it already has changes nothing.
    void SetWindowText(std::u16string text);
    BOOL IsWindowEnabled() const noexcept { return enabled_; }
    // The previous state: nonzero when it was disabled, as the window system answers.
    BOOL EnableWindow(BOOL enable);
    BOOL IsWindowVisible() const noexcept { return visible_; }
    // SW_HIDE hides, any other command shows. The previous visibility.
    BOOL ShowWindow(int command);

    // Whether a person can reach it: shown and enabled.
    bool usable() const noexcept { return visible_ && enabled_; }
    bool hasFocus() const;

    // One line: the id, the kind and what it shows, e.g. `251 static "Please Wait..."`, followed by
    // " disabled", " hidden" and " focused" where they apply.
    std::u16string describe() const;
    const std::vector<std::u16string>& history() const noexcept { return history_; }

protected:
    // The kind and what the control shows, e.g. `static "Please Wait..."`.
    virtual std::u16string describeValue() const;
    // Records a change and tells the dialog.
    void changed(std::u16string change);
    // Sends WM_COMMAND with this control's id and `code` to the dialog, as a control reports to its parent.
    void notifyDialog(UINT code);
    // After every change of the text.
    virtual void textChanged() {}

private:
    Dialog& dialog_;
    int id_;
    ControlClass class_;
    DWORD style_;
    std::u16string text_;
    bool visible_;
    bool enabled_;
    std::vector<std::u16string> history_;
};

// `"text"`: a text as the records quote it.
std::u16string quoted(const std::u16string& text);

} // namespace ui
