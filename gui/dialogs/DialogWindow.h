#pragma once

#include "gui/dialogs/ControlRenderer.h"
#include "gui/dialogs/ControlSet.h"

#include "gui/dialogs/Toolkit.h"

#include <wx/dialog.h>

#include <optional>

namespace ui {
class Dialog;
struct DialogChange;
}

namespace gui {

// A dialog model on screen: a toolkit dialog named "dlg-<caption>", as large as the model's window,
// holding one renderer per control. Modal, it runs until the model has ended; modeless, it shows and
// changes as the model tells and goes when told.
class DialogWindow final : public wxDialog, private RendererHost {
public:
    DialogWindow(wxWindow* owner, const ui::Dialog& dialog);
    ~DialogWindow() override;

    const ui::Dialog* model() const noexcept { return dialog_; }

    // Runs the toolkit's nested loop until the model has ended (at once when it already has).
    void runModal();
    // The caption, the visibility and every control, as the model has them now.
    void syncAll();
    void showChange(const ui::DialogChange& change);
    // The model has gone: nothing here touches it again, and the window hides until it is destroyed.
    void detach();

private:
    void personActed() override;
    void endIfDone();
    void syncFrame();
    void onClose(wxCloseEvent& event);
    void onCharHook(wxKeyEvent& event);
    void sendCommand(int id) const;

    const ui::Dialog* dialog_; // null once detached
    std::optional<ControlSet> controls_;
};

// The wx name of a dialog's window.
wxString dialogWindowName(const std::u16string& caption);

} // namespace gui
