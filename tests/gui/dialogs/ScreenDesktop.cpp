/*
 * Stands in for the person at desktop calls that draw nothing here. Message boxes and file
 * choosers use up the oldest queued answer. With none queued, and for popup menus, shell execution
 * and drags in every case, the call records a test failure and returns a cancel, error or empty
 * value, so the run goes on to its end.
 */
#include "ScreenDesktop.h"

#include "platform/desktop/FileChooserRequest.h"
#include "platform/desktop/ShellExecuteRequest.h"
#include "platform/ui/MessageBox.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

namespace gui::testing {

int ScreenDesktop::messageBox(const std::u16string& text, const std::u16string&, desktop::UINT)
{
    // Recorded before the answer is looked up, so messageBoxTexts also holds a box nobody
    // expected.
    boxTexts_.push_back(text);
    if (boxAnswers_.empty()) {
        ADD_FAILURE() << "unexpected message box: " << Lang::Platform::toUtf8(text);
        return ui::IDCANCEL;
    }
    const int button = boxAnswers_.front();
    boxAnswers_.pop_front();
    return button;
}

desktop::UINT ScreenDesktop::trackPopupMenu(const ui::Menu&, desktop::UINT, int, int)
{
    ADD_FAILURE() << "unexpected popup menu";
    return 0;
}

int ScreenDesktop::shellExecute(const desktop::ShellExecuteRequest&)
{
    ADD_FAILURE() << "unexpected shell execution";
    return desktop::SE_ERR_ACCESSDENIED;
}

desktop::FileChooserResult ScreenDesktop::chooseFile(const desktop::FileChooserRequest&)
{
    if (chooserAnswers_.empty()) {
        ADD_FAILURE() << "unexpected file chooser";
        return std::nullopt;
    }
    std::vector<std::u16string> chosen{chooserAnswers_.front()};
    chooserAnswers_.pop_front();
    return chosen;
}

com::DROPEFFECT ScreenDesktop::doDragDrop(com::IDataObject&, com::DROPEFFECT, const ui::RECT*)
{
    ADD_FAILURE() << "unexpected drag";
    return com::DROPEFFECT_NONE;
}

} // namespace gui::testing
