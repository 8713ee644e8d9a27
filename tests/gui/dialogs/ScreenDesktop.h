#pragma once

#include "gui/dialogs/DialogPresenter.h"

#include "platform/desktop/Desktop.h"

#include <deque>
#include <string>
#include <vector>

namespace gui::testing {

// The desktop of these tests: dialogs and wait windows go to the screen through a DialogPresenter;
// message boxes and file choosers, which are not drawn here, take the answers a test queues and record
// what they showed. Anything else the control asks of a person fails the test.
class ScreenDesktop final : public desktop::Desktop {
public:
    ScreenDesktop() : presenter_(nullptr) {}

    DialogPresenter& presenter() noexcept { return presenter_; }
    void answerMessageBox(int button) { boxAnswers_.push_back(button); }
    void answerFileChooser(std::u16string path) { chooserAnswers_.push_back(std::move(path)); }
    const std::vector<std::u16string>& messageBoxTexts() const noexcept { return boxTexts_; }

    int messageBox(const std::u16string& text, const std::u16string& caption, desktop::UINT flags) override;
    desktop::UINT trackPopupMenu(const ui::Menu& menu, desktop::UINT flags, int x, int y) override;
    void runModal(ui::Dialog& dialog) override { presenter_.runModal(dialog); }
    void runPropertySheet(ui::PropertySheet& sheet) override { presenter_.runPropertySheet(sheet); }
    void windowCreated(const ui::Dialog& window) override { presenter_.windowCreated(window); }
    void windowChanged(const ui::Dialog& window, const ui::DialogChange& change) override
    {
        presenter_.windowChanged(window, change);
    }
    void windowDestroyed(const ui::Dialog& window) override { presenter_.windowDestroyed(window); }
    int shellExecute(const desktop::ShellExecuteRequest& request) override;
    desktop::FileChooserResult chooseFile(const desktop::FileChooserRequest& request) override;
    com::DROPEFFECT doDragDrop(com::IDataObject& data, com::DROPEFFECT allowed, const ui::RECT* startRect) override;
    void beep(desktop::UINT) override {}

private:
    DialogPresenter presenter_;
    std::deque<int> boxAnswers_;
    std::deque<std::u16string> chooserAnswers_;
    std::vector<std::u16string> boxTexts_;
};

} // namespace gui::testing
