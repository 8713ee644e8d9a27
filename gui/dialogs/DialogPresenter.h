#pragma once

#include "gui/dialogs/Toolkit.h"

#include <wx/window.h>

#include <map>
#include <memory>

namespace ui {
class Dialog;
class PropertySheet;
struct DialogChange;
}

namespace gui {

class DialogWindow;

// Puts the control's dialogs on screen for a desktop: modal dialogs and property sheets run in the
// toolkit's nested loop until the model ends them; modeless windows (the wait dialogs) appear, change
// and go as the model tells. Every widget is drawn from the models, and everything a person does goes
// to them. Message boxes are not drawn here.
//
// The windows are named for those who look for them: a dialog or sheet "dlg-<caption>", each control
// "ctl-<id>", a sheet's pages "page-<index>" and its buttons "sheet-ok", "sheet-cancel", "sheet-apply".
class DialogPresenter {
public:
    // `owner` is the window dialogs centre on and stay above; may be null.
    explicit DialogPresenter(wxWindow* owner);
    ~DialogPresenter();
    DialogPresenter(const DialogPresenter&) = delete;
    DialogPresenter& operator=(const DialogPresenter&) = delete;

    void runModal(ui::Dialog& dialog);
    void runPropertySheet(ui::PropertySheet& sheet);

    void windowCreated(const ui::Dialog& w);
    void windowChanged(const ui::Dialog& w, const ui::DialogChange& c);
    void windowDestroyed(const ui::Dialog& w);

    // Whether a modeless window of the control (a wait dialog) is on screen now.
    bool anyWaitDialogShown() const;

private:
    // Top-level windows go through the toolkit's deferred destruction: one of their own handlers may
    // still be running when the model says they go.
    struct DestroyLater {
        void operator()(DialogWindow* window) const;
    };

    wxWindow* owner_;
    std::map<const ui::Dialog*, std::unique_ptr<DialogWindow, DestroyLater>> modeless_;
};

} // namespace gui
