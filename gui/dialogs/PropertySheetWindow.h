#pragma once

#include "gui/dialogs/ControlRenderer.h"
#include "gui/dialogs/ControlSet.h"

#include "gui/dialogs/Toolkit.h"

#include <wx/dialog.h>

#include <optional>
#include <vector>

class wxBookCtrlEvent;
class wxButton;
class wxNotebook;
class wxPanel;

namespace ui {
class PropertySheet;
}

namespace gui {

// A property sheet model on screen, run modally: a toolkit dialog named "dlg-<title>" with one tab per
// page (named "page-<index>"), whose controls appear once the model has made the page, and the sheet's
// buttons "sheet-ok", "sheet-cancel" and, unless the sheet removed it, "sheet-apply". Choosing a tab and
// pressing a button go to the model, which decides what is shown.
class PropertySheetWindow final : public wxDialog, private RendererHost {
public:
    PropertySheetWindow(wxWindow* owner, ui::PropertySheet& sheet);
    ~PropertySheetWindow() override;

    void runModal();

private:
    void personActed() override;
    void syncAll();
    void onPageChanging(wxBookCtrlEvent& event);
    void onPageChanged(wxBookCtrlEvent& event);
    void press(int button);
    void onClose(wxCloseEvent& event);
    void onCharHook(wxKeyEvent& event);

    ui::PropertySheet& sheet_;
    wxNotebook* notebook_; // owned by this window, as are the panels and buttons
    std::vector<wxPanel*> panels_;
    std::vector<std::optional<ControlSet>> pages_; // made once the model has made the page's window
};

} // namespace gui
