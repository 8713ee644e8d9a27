#pragma once

class wxWindow;

namespace ui {
class Dialog;
class PropertySheet;
struct DialogChange;
}

namespace gui {

// PLACEHOLDER until the dialog renderers land: the interface the window's desktop calls for the control's
// dialogs, with no rendering behind it. Modal dialogs and property sheets end at once as Cancel would end
// them, and wait dialogs are not shown.
class DialogPresenter {
public:
    explicit DialogPresenter(wxWindow* owner);

    void runModal(ui::Dialog& dialog);
    void runPropertySheet(ui::PropertySheet& sheet);
    void windowCreated(const ui::Dialog& w);
    void windowChanged(const ui::Dialog& w, const ui::DialogChange& c);
    void windowDestroyed(const ui::Dialog& w);
    bool anyWaitDialogShown() const;

private:
    wxWindow* owner_;
};

} // namespace gui
