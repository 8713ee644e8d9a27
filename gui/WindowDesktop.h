#pragma once

#include "gui/OwnDrag.h"
#include "gui/PrivateExportFolder.h"
#include "gui/VirtualFileExport.h"
#include "gui/dialogs/DialogPresenter.h"
#include "platform/desktop/Desktop.h"

#include <functional>

class wxWindow;

namespace gui {

// The desktop of the window front end: what the control asks of a person is shown on the screen, over
// `owner`. Message boxes, popup menus, file choosers, the beep and opening files are here; dialogs,
// property sheets and wait dialogs are drawn by the DialogPresenter. A drag the control starts is an X
// drag that other programs and the window's own views can take (OutgoingDrag); the files it makes for
// other programs stay in the private folder until the window goes.
class WindowDesktop final : public desktop::Desktop {
public:
    using UINT = desktop::UINT;

    // `waitDialogsChanged` is told whenever a modeless window of the control comes, changes or goes;
    // `replaceQuestion` gives, for each drag, the question asked before a file made for another program
    // replaces one that is there.
    WindowDesktop(wxWindow* owner, std::function<void()> waitDialogsChanged,
                  std::function<ReplaceQuestion()> replaceQuestion);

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

    bool anyWaitDialogShown() const { return dialogs_.anyWaitDialogShown(); }
    OwnDrag& ownDrag() noexcept { return ownDrag_; }

private:
    wxWindow* owner_;
    DialogPresenter dialogs_;
    std::function<void()> waitDialogsChanged_;
    std::function<ReplaceQuestion()> replaceQuestion_;
    OwnDrag ownDrag_;
    PrivateExportFolder exportFolder_;
};

} // namespace gui
