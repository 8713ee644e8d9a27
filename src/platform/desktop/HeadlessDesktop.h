#pragma once

#include "platform/desktop/Desktop.h"

namespace desktop {

// The desktop of a control that has no client site (before it is embedded or after the host let go of
// it): nobody is there to ask, so every question gets the answer that changes nothing — Cancel or No
// where the box offers them, no menu command, dialogs cancelled, file choosers cancelled, the shell
// refusing.
class HeadlessDesktop final : public Desktop {
public:
    int messageBox(const std::u16string& text, const std::u16string& caption, UINT flags) override;
    UINT trackPopupMenu(const ui::Menu& menu, UINT flags, int x, int y) override;
    void runModal(ui::Dialog& dialog) override;
    void runPropertySheet(ui::PropertySheet& sheet) override;
    void windowCreated(const ui::Dialog& window) override;
    void windowChanged(const ui::Dialog& window, const ui::DialogChange& change) override;
    void windowDestroyed(const ui::Dialog& window) override;
    int shellExecute(const ShellExecuteRequest& request) override;
    FileChooserResult chooseFile(const FileChooserRequest& request) override;
    void beep(UINT type) override;
    // No pointer, no drop.
    com::DROPEFFECT doDragDrop(com::IDataObject& data, com::DROPEFFECT allowed, const ui::RECT* startRect) override;
};

} // namespace desktop
