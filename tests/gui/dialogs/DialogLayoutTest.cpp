// Every dialog of the control on screen: each control of its template becomes the widget of its kind,
// named after its id, in the place its dialog units give, showing the template's text and state.

#include "LayoutCheck.h"
#include "Person.h"
#include "ScreenActions.h"
#include "ScreenDesktop.h"

#include "gui/dialogs/DialogWindow.h"

#include "operations/CopyItemFileDialog.h"
#include "operations/CreateDirDialog.h"
#include "operations/CreateLinkDialog.h"
#include "operations/ReadFileDialog.h"
#include "operations/WriteFileDialog.h"
#include "operations/WriteItemFileDialog.h"
#include "platform/ui/MessageBox.h"
#include "views/ConfirmDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace gui::testing {
namespace {

// The dialog is made by a function because it needs a desktop, and each case gets a new one. The
// screenshot name also labels the case in failure messages.
struct DialogCase {
    const char* screenshot;
    std::function<std::unique_ptr<ui::Dialog>(desktop::Desktop&)> make;
};

// Each function fills the dialog before it is shown, so that its texts are part of what is
// compared. A dialog left without values is checked with the texts it starts with.
const DialogCase dialogCases[] = {
    {"create-directory",
     [](desktop::Desktop& desktop) {
         auto dialog = std::make_unique<operations::CCreateDirDialog>(desktop);
         dialog->setPath(u"/Phone/Music/");
         return dialog;
     }},
    {"create-link",
     [](desktop::Desktop& desktop) {
         auto dialog = std::make_unique<operations::CCreateLinkDialog>(desktop);
         dialog->setLinkPath(u"/Phone/latest");
         // The ampersand would be lost if a widget took it for a mnemonic mark, which the
         // comparison of shown and expected text would reveal.
         dialog->setExistingPath(u"/Phone/Music/song & dance.mp3");
         return dialog;
     }},
    {"copy-from-phone",
     [](desktop::Desktop& desktop) {
         auto dialog = std::make_unique<operations::CReadFileDialog>(desktop);
         dialog->setPhoneFile(u"/Phone/Documents/report.txt");
         dialog->setLocalPath(u"C:\\Users\\me\\report.txt");
         return dialog;
     }},
    {"write-to-phone",
     [](desktop::Desktop& desktop) {
         auto dialog = std::make_unique<operations::CWriteFileDialog>(desktop);
         dialog->setPhonePath(u"/Phone/Documents/");
         return dialog;
     }},
    {"confirm-overwrite",
     [](desktop::Desktop& desktop) {
         auto dialog = std::make_unique<views::CConfirmDlg>(desktop);
         dialog->SetFile(u"report.txt");
         return dialog;
     }},
    {"copy-item-file", [](desktop::Desktop& desktop) { return std::make_unique<operations::CCopyItemFile>(desktop); }},
    {"write-item-file",
     [](desktop::Desktop& desktop) { return std::make_unique<operations::CWriteItemFileDialog>(desktop); }},
};

TEST(DialogLayout, EveryControlOfEachDialogIsItsWidgetWhereItsDialogUnitsPlaceIt)
{
    for (const DialogCase& dialogCase : dialogCases) {
        SCOPED_TRACE(dialogCase.screenshot);
        // Declared before the dialog, which is made with a reference to it, so that it is
        // destroyed after the dialog.
        ScreenDesktop desktop;
        const std::unique_ptr<ui::Dialog> dialog = dialogCase.make(desktop);
        Person person;
        // The steps are handed over before DoModal, which does not return until the dialog ends.
        // They find the window by the name made from its caption, and the last one presses Escape,
        // without which the dialog would stay open.
        person.at(dialogWindowName(dialog->dialogTemplate().caption),
                  {[&](wxWindow& window) { expectLaidOutAsTemplate(window, *dialog, Frame::check); },
                   [&](wxWindow& window) { saveScreenshot(window, dialogCase.screenshot); },
                   [](wxWindow& window) { pressEscape(window); }});
        EXPECT_EQ(dialog->DoModal(), ui::IDCANCEL);
        // Without this check, a dialog that ended before its steps had run would pass with its
        // layout never looked at.
        EXPECT_TRUE(person.done());
    }
}

} // namespace
} // namespace gui::testing
