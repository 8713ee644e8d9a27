#pragma once

#include "platform/ui/DialogControl.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/PlacedWindow.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace desktop {
class Desktop;
}

namespace ui {

class ButtonCtrl;
class DataExchange;
class ResourceModule;

// A change of a modeless dialog on screen, as the desktop hears it: the control (0 for the dialog
// itself) and one line saying what changed, e.g. `text "report.txt"`, `position 500`, `hidden`.
struct DialogChange {
    int control = 0;
    std::u16string change;
};

// A dialog made from a template: a window with its child controls by id.
//
// Modeless: Create makes the window and its controls, runs OnInitDialog, shows the window when its
// template is visible, and tells the desktop; from then on every change of the caption, the visibility
// and the controls is told as it happens, and DestroyWindow (or the owner's end) is told too.
//
// Modal: DoModal makes the window, runs OnInitDialog and hands the dialog to the desktop, which drives it
// through its controls as a person would (typing into an edit fires EN_CHANGE, clicking a button runs its
// BN_CLICKED handler, OK runs OnOK and Cancel OnCancel) until something calls EndDialog. Then the window
// goes and DoModal answers the result. Handlers may open message boxes and further dialogs meanwhile.
//
// Derived dialogs map handlers to their controls' notifications in their constructors, and exchange data
// between their fields and the controls in DoDataExchange.
class Dialog : public PlacedWindow {
public:
    Dialog(desktop::Desktop& desktop, DialogTemplate dialogTemplate);
    // Throws std::invalid_argument when the module holds no template `templateId`.
    Dialog(desktop::Desktop& desktop, const ResourceModule& module, int templateId);
    ~Dialog() override;

    // FALSE when the window exists already or cannot be made (`parent` is not a window).
    BOOL Create(win::HWND parent = nullptr);
    // The result given to EndDialog; -1 when the window exists already or cannot be made.
    int DoModal(win::HWND parent = nullptr);
    // Ends a modal dialog with `result`. A modeless dialog is only hidden.
    void EndDialog(int result);

    int templateId() const noexcept { return template_.id; }
    const DialogTemplate& dialogTemplate() const noexcept { return template_; }
    desktop::Desktop& desktop() const noexcept { return desktop_; }
    bool isModal() const noexcept { return modal_; }
    bool hasEnded() const noexcept { return ended_; }
    int result() const noexcept { return result_; }

    const std::u16string& GetWindowText() const noexcept { return caption_; }
    void SetWindowText(std::u16string caption);
    BOOL IsWindowVisible() const noexcept { return visible_; }
    // SW_HIDE hides, any other command shows. The previous visibility.
    BOOL ShowWindow(int command);

    // Null when there is no such control or the window does not exist.
    DialogControl* GetDlgItem(int id) const;
    template <class Control>
    Control* item(int id) const
    {
        return dynamic_cast<Control*>(GetDlgItem(id));
    }
    // The controls in template order; empty while the window does not exist.
    std::span<const std::unique_ptr<DialogControl>> controls() const;

    // Plain data exchange by control id; a missing control reads as empty or unchecked.
    std::u16string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, std::u16string text);
    UINT IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, UINT check);
    // The radio buttons of the group that `member` belongs to: from the group's WS_GROUP control (or the
    // first control) to the next WS_GROUP control, in template order.
    std::vector<ButtonCtrl*> radioGroupOf(const DialogControl& member) const;
    // The index of the checked radio button in the group that starts at `firstId`, or -1 for none.
    int GetCheckedRadioIndex(int firstId) const;
    // Checks the button at `index` of that group and clears the others (-1 clears them all).
    void CheckRadioIndex(int firstId, int index);
    // Gives the focus to a control; an edit gets its whole text selected.
    void GotoDlgCtrl(int id);

    // Runs DoDataExchange from the fields to the controls (FALSE) or back (TRUE); FALSE when it failed.
    BOOL UpdateData(BOOL saveAndValidate = win::TRUE);

    // One line per control in template order, each indented by two spaces and ended by a newline.
    std::u16string describeControls() const;

    // A control reports a change of what it shows (DialogControl calls it).
    void controlChanged(const DialogControl& control, const std::u16string& change);

protected:
    // Runs once the controls exist. The default fills the controls from the fields; TRUE gives the focus
    // to the first usable tab stop.
    virtual BOOL OnInitDialog();
    // The defaults: read the fields back and end with IDOK when that works; end with IDCANCEL.
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(DataExchange& exchange);
    // WM_COMMAND: the mapped handler of the control and code, else IDOK and IDCANCEL clicks to OnOK and
    // OnCancel. TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    // Makes the window and its controls inside `parent` and runs OnInitDialog, as a part of that window
    // (a property sheet's page): hidden until its owner shows it, and not told to the desktop, which hears
    // of the owner instead. FALSE when the window exists already or cannot be made.
    BOOL CreateEmbedded(win::HWND parent);

    void onCommand(int id, UINT code, std::function<void()> handler);
    void onClicked(int id, std::function<void()> handler);
    void onChange(int id, std::function<void()> handler);

    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Handler {
        int id;
        UINT code;
        std::function<void()> run;
    };

    bool createWindow(win::HWND parent);
    std::unique_ptr<DialogControl> makeControl(const ControlTemplate& entry);
    void tell(int control, const std::u16string& change);

    desktop::Desktop& desktop_;
    DialogTemplate template_;
    std::vector<Handler> handlers_;
    std::vector<std::unique_ptr<DialogControl>> controls_;
    std::u16string caption_;
    bool visible_ = false;
    bool modal_ = false;
    bool ended_ = false;
    bool onScreen_ = false; // a modeless dialog the desktop has been told about and not yet told gone
    int result_ = 0;
};

} // namespace ui
