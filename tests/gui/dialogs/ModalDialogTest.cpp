// A person in the control's modal dialogs: what they type, click and pick reaches the models as the
// platform's controls expect it, what the handlers change shows on screen, and only the model ends the
// dialog.

#include "Person.h"
#include "ScreenActions.h"
#include "ScreenDesktop.h"

#include "gui/dialogs/DialogWindow.h"
#include "gui/dialogs/RadioMark.h"
#include "gui/dialogs/WxText.h"

#include "operations/CreateDirDialog.h"
#include "operations/CreateDirTemplate.h"
#include "operations/ReadFileDialog.h"
#include "operations/ReadFileDialogTemplate.h"
#include "operations/WriteFileDialog.h"
#include "operations/WriteFileTemplate.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/EditCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticCtrl.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"
#include "text/Utf8.h"
#include "views/ConfirmDlg.h"
#include "views/ViewResources.h"

#include <wx/checkbox.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gui::testing {
namespace {

using operations::IDC_CREATE_DIR_PATH;

// Narrow strings make failed comparisons readable in the test output.
std::string utf8(const std::u16string& text)
{
    return Lang::Platform::toUtf8(text);
}

// The create-directory template with a handler that keeps every text its edit has at each EN_CHANGE.
class ChangeRecordingDialog final : public ui::Dialog {
public:
    explicit ChangeRecordingDialog(desktop::Desktop& desktop) : Dialog(desktop, operations::createDirTemplate())
    {
        // The handler asks the model for its text, so what it records also shows that the model
        // already had the new character when the notification arrived.
        onChange(IDC_CREATE_DIR_PATH, [this] { changes.push_back(GetDlgItemText(IDC_CREATE_DIR_PATH)); });
    }

    std::vector<std::u16string> changes;
};

TEST(ModalDialog, EachCharacterTypedReachesTheEditWithItsChangeNotification)
{
    ScreenDesktop desktop;
    ChangeRecordingDialog dialog(desktop);
    Person person;
    // DoModal blocks until the dialog ends, so what the person will do is set up beforehand and
    // carried out step by step from inside the dialog's loop. The last step has to end the dialog.
    person.at(dialogWindowName(dialog.dialogTemplate().caption),
              {[](wxWindow& window) { typeInto(window, IDC_CREATE_DIR_PATH, "Fun"); },
               [&](wxWindow& window) {
                   EXPECT_EQ(widgetOf<wxTextCtrl>(window, IDC_CREATE_DIR_PATH).GetValue(), "Fun");
                   saveScreenshot(window, "typing");
               },
               [](wxWindow& window) { click(window, ui::IDOK); }});
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    // Typing over the selected (empty) text: one change per character, each with the whole text.
    EXPECT_EQ(dialog.changes, (std::vector<std::u16string>{u"F", u"Fu", u"Fun"}));
}

// The create-directory template whose edit the program limits to five characters and then fills with
// more.
class LimitedEditDialog final : public ui::Dialog {
public:
    explicit LimitedEditDialog(desktop::Desktop& desktop) : Dialog(desktop, operations::createDirTemplate()) {}

protected:
    ui::BOOL OnInitDialog() override
    {
        // Runs before the base class's OnInitDialog, when the dialog's controls already exist in
        // the model, so the widget is expected to show the limit and text set here.
        auto* edit = item<ui::EditCtrl>(IDC_CREATE_DIR_PATH);
        // The limit is set before the text on purpose: "more than five" has 14 characters, and all
        // of them must still arrive, because the limit applies to typing only.
        edit->LimitText(5);
        edit->SetWindowText(u"more than five");
        return Dialog::OnInitDialog();
    }
};

TEST(ModalDialog, TheLimitStopsTypingButNotTheProgramsText)
{
    ScreenDesktop desktop;
    LimitedEditDialog dialog(desktop);
    Person person;
    person.at(dialogWindowName(dialog.dialogTemplate().caption),
              {[](wxWindow& window) {
                   EXPECT_EQ(widgetOf<wxTextCtrl>(window, IDC_CREATE_DIR_PATH).GetValue(), "more than five");
                   // Typing replaces the 14 characters that are there. Of the eight typed, the
                   // first five fit and "fgh" is dropped.
                   typeInto(window, IDC_CREATE_DIR_PATH, "abcdefgh");
               },
               [&](wxWindow& window) {
                   EXPECT_EQ(widgetOf<wxTextCtrl>(window, IDC_CREATE_DIR_PATH).GetValue(), "abcde");
                   // The widget and the model are both checked, since a limit kept only on screen
                   // would leave them with different texts.
                   EXPECT_EQ(utf8(dialog.GetDlgItemText(IDC_CREATE_DIR_PATH)), "abcde");
                   click(window, ui::IDCANCEL);
               }});
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
}

TEST(ModalDialog, CreateDirectoryTakesWhatWasTypedUpToItsLimit)
{
    // Has to be longer than CCreateDirDialog::maxPath, or the case would cut nothing; the expected
    // path is that many of the same letter.
    const std::u16string sixtyCharacters(60, u'd');
    const struct {
        const char* what;
        std::u16string typed;
        std::u16string path; // after OK
    } cases[] = {
        {"typed over the suggestion", u"Music", u"Music"},
        {"the limit cuts what is typed", sixtyCharacters, std::u16string(operations::CCreateDirDialog::maxPath, u'd')},
        {"a name with an ampersand", u"Rock & Roll", u"Rock & Roll"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        ScreenDesktop desktop;
        operations::CCreateDirDialog dialog(desktop);
        dialog.setPath(u"/Phone/");
        Person person;
        person.at(dialogWindowName(dialog.dialogTemplate().caption),
                  {[&](wxWindow& window) {
                       auto& edit = widgetOf<wxTextCtrl>(window, IDC_CREATE_DIR_PATH);
                       EXPECT_EQ(edit.GetValue(), "/Phone/");
                       // The dialog put the caret after the suggestion, for a person to type on.
                       long from = -1;
                       long to = -1;
                       // Both variables start at -1, which is no caret position, so a call that
                       // left them alone would fail the checks below.
                       edit.GetSelection(&from, &to);
                       // "/Phone/" has seven characters, so 7 is the end of the text; the two ends
                       // being equal means that nothing is selected.
                       EXPECT_EQ(from, 7);
                       EXPECT_EQ(to, 7);
                       typeInto(window, IDC_CREATE_DIR_PATH, toWx(test.typed));
                   },
                   [&](wxWindow& window) {
                       EXPECT_EQ(fromWx(widgetOf<wxTextCtrl>(window, IDC_CREATE_DIR_PATH).GetValue()), test.path);
                       EXPECT_EQ(dialog.GetDlgItemText(IDC_CREATE_DIR_PATH), test.path);
                       click(window, ui::IDOK);
                   }});
        EXPECT_EQ(dialog.DoModal(), ui::IDOK);
        // Read after DoModal has returned: OK must have moved the text from the edit into the
        // dialog's own path, where the caller looks for it.
        EXPECT_EQ(utf8(dialog.path()), utf8(test.path));
    }
}

TEST(ModalDialog, TheOverwriteQuestionEndsAsThePersonAnswersIt)
{
    const struct {
        const char* what;
        // Only the steps that differ between the cases; a common first step that checks the
        // opening state is put before them in the loop.
        std::vector<Step> steps;
        int result;
        win::BOOL always;
    } cases[] = {
        {"YES", {[](wxWindow& w) { saveScreenshot(w, "overwrite-question"); }, [](wxWindow& w) { click(w, ui::IDOK); }},
         ui::IDOK, win::FALSE},
        {"always, then YES",
         {[](wxWindow& w) { click(w, views::IDC_ALWAYS_OVERWRITE); }, [](wxWindow& w) { click(w, ui::IDOK); }},
         ui::IDOK, win::TRUE},
        // Only YES reads the check box back.
        {"always, then NO",
         {[](wxWindow& w) { click(w, views::IDC_ALWAYS_OVERWRITE); }, [](wxWindow& w) { click(w, ui::IDCANCEL); }},
         ui::IDCANCEL, win::FALSE},
        {"the close box", {[](wxWindow& w) { w.Close(); }}, ui::IDCANCEL, win::FALSE},
        {"Escape", {[](wxWindow& w) { pressEscape(w); }}, ui::IDCANCEL, win::FALSE},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        ScreenDesktop desktop;
        views::CConfirmDlg dialog(desktop);
        dialog.SetFile(u"report.txt");
        Person person;
        // Looks at the dialog before anybody has touched it: the message names the file, the icon
        // is loaded and the check box is clear. The box has to start clear for the later click to
        // mean "always".
        std::vector<Step> steps{[&](wxWindow& window) {
            EXPECT_EQ(fromWx(widgetOf<wxStaticText>(window, views::IDC_CONFIRM_MESSAGE).GetLabelText()), dialog.message());
            EXPECT_NE(dialog.message().find(u"report.txt"), std::u16string::npos);
            EXPECT_TRUE(widgetOf<wxStaticBitmap>(window, views::IDC_CONFIRM_ICON).GetBitmap().IsOk());
            EXPECT_FALSE(widgetOf<wxCheckBox>(window, views::IDC_ALWAYS_OVERWRITE).GetValue());
        }};
        steps.insert(steps.end(), test.steps.begin(), test.steps.end());
        // The steps hold references to the dialog and to the case, both of which live until
        // DoModal has returned.
        person.at(dialogWindowName(dialog.dialogTemplate().caption), steps);
        EXPECT_EQ(dialog.DoModal(), test.result);
        // After a NO this stays FALSE although the box was ticked on screen, so a caller cannot
        // take a refused question for a standing permission.
        EXPECT_EQ(dialog.alwaysOverwrite(), test.always);
    }
}

TEST(ModalDialog, WhatAHandlerChangesShowsOnScreen)
{
    // Browse... runs the file chooser from its handler, which fills the edit.
    ScreenDesktop desktop;
    // The answer has to be waiting before the click, because the handler asks for a file and uses
    // the result within the same call.
    desktop.answerFileChooser(u"/tmp/kiv-gui-dialogs-absent/chosen.txt");
    operations::CReadFileDialog dialog(desktop);
    dialog.setPhoneFile(u"/Phone/Documents/report.txt");
    // A path in a folder that is not expected to exist, so OK finds no file to replace and the
    // dialog ends without asking the overwrite question.
    dialog.setLocalPath(u"/tmp/kiv-gui-dialogs-absent/report.txt");
    Person person;
    person.at(dialogWindowName(dialog.dialogTemplate().caption),
              {[](wxWindow& window) { click(window, operations::IDC_READ_BROWSE); },
               [](wxWindow& window) {
                   EXPECT_EQ(widgetOf<wxTextCtrl>(window, operations::IDC_READ_LOCAL_PATH).GetValue(),
                             "/tmp/kiv-gui-dialogs-absent/chosen.txt");
                   saveScreenshot(window, "copy-from-phone-browsed");
               },
               [](wxWindow& window) { click(window, ui::IDOK); }});
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    // The chosen path must have gone all the way from the chooser through the edit into the
    // dialog's result; the text on screen was checked before OK.
    EXPECT_EQ(utf8(dialog.localPath()), "/tmp/kiv-gui-dialogs-absent/chosen.txt");
    EXPECT_TRUE(dialog.browsed());
}

TEST(ModalDialog, ADialogOpenedByAHandlerRunsInsideTheFirst)
{
    // OK of the copy asks before it replaces a file that is there: the question is a dialog of its own,
    // run while the first waits in its handler.
    const std::string existing = std::string(::testing::TempDir()) + "kiv-gui-dialogs-existing.txt";
    // The second argument allows overwriting, so a file left by an interrupted run does not make
    // the test fail. The temporary wxFile closes it at the end of the statement.
    ASSERT_TRUE(wxFile().Create(wxString::FromUTF8(existing), true));
    ScreenDesktop desktop;
    operations::CReadFileDialog dialog(desktop);
    dialog.setPhoneFile(u"/Phone/Documents/report.txt");
    dialog.setLocalPath(Lang::Platform::fromUtf8(existing));
    // This dialog is never run. It only supplies the caption by which the real question, opened by
    // the copy dialog itself, is found on screen.
    views::CConfirmDlg question(desktop);
    Person person;
    // The click does not return until the question has been answered, because the handler runs it
    // to its end. The question's steps are therefore registered under its own window name and run
    // while this one is still in progress.
    person.at(dialogWindowName(dialog.dialogTemplate().caption), {[](wxWindow& window) { click(window, ui::IDOK); }});
    person.at(dialogWindowName(question.dialogTemplate().caption),
              {[&](wxWindow& window) {
                   EXPECT_NE(fromWx(widgetOf<wxStaticText>(window, views::IDC_CONFIRM_MESSAGE).GetLabelText())
                                 .find(Lang::Platform::fromUtf8(existing)),
                             std::u16string::npos);
                   // The first dialog is still up underneath.
                   EXPECT_NE(shownWindow(dialogWindowName(dialog.dialogTemplate().caption)), nullptr);
                   saveScreenshot(window, "question-from-ok");
                   // Ticked so that the answer can be followed outwards: the question hands it to
                   // the copy dialog, which reports it through alwaysOverwrite() at the end.
                   click(window, views::IDC_ALWAYS_OVERWRITE);
               },
               [](wxWindow& window) { click(window, ui::IDOK); }});
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_TRUE(dialog.alwaysOverwrite());
    // The file was needed only to make OK ask, so it is removed once both dialogs are over.
    wxRemoveFile(wxString::FromUTF8(existing));
}

TEST(ModalDialog, OkThatTheDialogRefusesLeavesItOpen)
{
    ScreenDesktop desktop;
    // The refusal shows a message box; the prepared answer lets the handler go on without anybody
    // clicking it.
    desktop.answerMessageBox(ui::IDOK);
    operations::CReadFileDialog dialog(desktop);
    dialog.setPhoneFile(u"/Phone/Documents/report.txt");
    Person person;
    // Typing an empty text clears the field, whatever the dialog had suggested as the destination.
    person.at(dialogWindowName(dialog.dialogTemplate().caption),
              {[](wxWindow& window) { typeInto(window, operations::IDC_READ_LOCAL_PATH, ""); },
               [](wxWindow& window) { click(window, ui::IDOK); },
               [&](wxWindow& window) {
                   // Told that there is no destination, and still there to be given one.
                   EXPECT_EQ(desktop.messageBoxTexts().size(), 1u);
                   // Clicking OK is only a request: the model decides whether the dialog ends, and
                   // here it must not have. The Cancel below ends it, which is why DoModal returns
                   // IDCANCEL.
                   EXPECT_FALSE(dialog.hasEnded());
                   EXPECT_TRUE(window.IsShown());
                   saveScreenshot(window, "copy-from-phone-refused");
                   click(window, ui::IDCANCEL);
               }});
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
}

TEST(ModalDialog, RadioGroupsAndPickersFollowTheModel)
{
    ScreenDesktop desktop;
    operations::CWriteFileDialog dialog(desktop);
    dialog.setPhonePath(u"/Phone/Documents/");
    // Reads a picker's time from the model and not from the widget, and also checks that the
    // picker holds a valid time.
    const auto modelTime = [&](int id) {
        ui::SYSTEMTIME time;
        EXPECT_EQ(dialog.item<ui::DateTimeCtrl>(id)->GetTime(time), ui::GDT_VALID);
        return time;
    };
    // Filled in one step and compared in the next, so it has to live outside both.
    ui::SYSTEMTIME timeBefore;
    Person person;
    person.at(
        dialogWindowName(dialog.dialogTemplate().caption),
        {[&](wxWindow& window) {
             // No date option yet: no radio of the group on, the custom pickers out of reach.
             for (int id : {operations::IDC_DATE_USE_PHONE, operations::IDC_DATE_USE_PC})
                 EXPECT_FALSE(widgetOf<wxRadioButton>(window, id).GetValue()) << id;
             // The custom choice has no label and is therefore a RadioMark, which is asked for
             // what it paints instead of for a toolkit value.
             EXPECT_FALSE(widgetOf<RadioMark>(window, operations::IDC_DATE_CUSTOM).paintedChecked());
             EXPECT_FALSE(controlWidget(window, operations::IDC_CUSTOM_DATE).IsEnabled());
             // The PC option goes on first so that the next step has something to turn off when
             // the custom one is chosen.
             click(window, operations::IDC_DATE_USE_PC);
         },
         [&](wxWindow& window) {
             EXPECT_TRUE(widgetOf<wxRadioButton>(window, operations::IDC_DATE_USE_PC).GetValue());
             click(window, operations::IDC_DATE_CUSTOM);
         },
         [&](wxWindow& window) {
             // The two buttons are widgets of different kinds, yet choosing one must clear the
             // other, as they are one group in the model.
             EXPECT_FALSE(widgetOf<wxRadioButton>(window, operations::IDC_DATE_USE_PC).GetValue());
             // The index counts from the first button of the group: phone is 0, PC is 1 and custom
             // is 2.
             EXPECT_EQ(dialog.GetCheckedRadioIndex(operations::IDC_DATE_USE_PHONE), 2);
             // The label-less custom button shows its mark on.
             EXPECT_TRUE(widgetOf<RadioMark>(window, operations::IDC_DATE_CUSTOM).paintedChecked());
             EXPECT_TRUE(controlWidget(window, operations::IDC_CUSTOM_DATE).IsEnabled());
             EXPECT_TRUE(controlWidget(window, operations::IDC_CUSTOM_TIME).IsEnabled());
             // Another group is left as it was.
             EXPECT_TRUE(widgetOf<wxRadioButton>(window, operations::IDC_MASK_UNRESTRICTED).GetValue());
             // Taken just before the date is picked, so that the time of day can be compared
             // afterwards.
             timeBefore = modelTime(operations::IDC_CUSTOM_DATE);
             pickDate(window, operations::IDC_CUSTOM_DATE, wxDateTime(7, wxDateTime::Jan, 2024));
         },
         [&](wxWindow& window) {
             // The picked day, 7 January 2024, must be in the model as "2024-01-07"; a widget that
             // also passed on midnight would change the time compared below.
             const ui::SYSTEMTIME date = modelTime(operations::IDC_CUSTOM_DATE);
             EXPECT_EQ(utf8(ui::formatDate(date)), "2024-01-07");
             // The date picker keeps the time of day it had.
             EXPECT_EQ(utf8(ui::formatTime(date)), utf8(ui::formatTime(timeBefore)));
             pickTime(window, operations::IDC_CUSTOM_TIME, wxDateTime(12, 34, 56));
         },
         [&](wxWindow& window) {
             EXPECT_EQ(utf8(ui::formatTime(modelTime(operations::IDC_CUSTOM_TIME))), "12:34:56");
             saveScreenshot(window, "write-to-phone-custom-date");
             click(window, ui::IDCANCEL);
         }});
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
}

TEST(ModalDialog, AHalfTypedTimeStaysUntilThePersonLeavesTheField)
{
    ScreenDesktop desktop;
    operations::CWriteFileDialog dialog(desktop);
    // Gives the model's time as text, so it can be compared with both the earlier value and what
    // the field shows.
    const auto modelTime = [&] {
        ui::SYSTEMTIME time;
        dialog.item<ui::DateTimeCtrl>(operations::IDC_CUSTOM_TIME)->GetTime(time);
        return Lang::Platform::toUtf8(ui::formatTime(time));
    };
    std::string before;
    Person person;
    person.at(dialogWindowName(dialog.dialogTemplate().caption),
              {[](wxWindow& window) { click(window, operations::IDC_DATE_CUSTOM); },
               [&](wxWindow& window) {
                   // Taken after the custom option is on and before anything is typed; it is both
                   // what the model must keep and what the field must return to.
                   before = modelTime();
                   // Not yet a time: the minutes have one digit, so the model must neither take it
                   // nor overwrite what the person is still typing.
                   typeInto(window, operations::IDC_CUSTOM_TIME, "12:3");
               },
               [&](wxWindow& window) {
                   auto& field = widgetOf<wxTextCtrl>(window, operations::IDC_CUSTOM_TIME);
                   EXPECT_EQ(field.GetValue(), "12:3");
                   EXPECT_EQ(modelTime(), before);
                   // The event is sent straight to the field, so the test does not depend on where
                   // the window system would move the focus. On leaving, the unfinished "12:3"
                   // gives way to the model's time.
                   wxFocusEvent leaving(wxEVT_KILL_FOCUS, field.GetId());
                   leaving.SetEventObject(&field);
                   field.GetEventHandler()->ProcessEvent(leaving);
                   EXPECT_EQ(field.GetValue().utf8_string(), before);
                   typeInto(window, operations::IDC_CUSTOM_TIME, "7:05");
               },
               [&](wxWindow& window) {
                   // A one-digit hour is accepted and missing seconds count as zero, so "7:05"
                   // becomes 07:05:00.
                   EXPECT_EQ(modelTime(), "07:05:00");
                   // What the person typed stays as typed, since it reads as the picker's value.
                   EXPECT_EQ(widgetOf<wxTextCtrl>(window, operations::IDC_CUSTOM_TIME).GetValue(), "7:05");
                   click(window, ui::IDCANCEL);
               }});
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
}

TEST(ModalDialog, APointerClickOnTheScreenReachesTheButton)
{
    // Through the X server, as a person's mouse: the button must be where the widget says it is, and
    // the toolkit's own click must reach the model.
    ScreenDesktop desktop;
    views::CConfirmDlg dialog(desktop);
    dialog.SetFile(u"report.txt");
    Person person;
    person.at(dialogWindowName(dialog.dialogTemplate().caption),
              {[](wxWindow& window) {
                  wxUIActionSimulator pointer;
                  // The simulator takes screen coordinates, hence GetScreenRect. Six pixels in
                  // from the corner is meant to land on the check box's square, and the pointer
                  // has to be there before the click.
                  pointer.MouseMove(controlWidget(window, views::IDC_ALWAYS_OVERWRITE).GetScreenRect().GetLeftTop() + wxPoint(6, 6));
                  pointer.MouseClick();
              },
               [](wxWindow& window) {
                   wxUIActionSimulator pointer;
                   pointer.MouseMove(controlWidget(window, ui::IDOK).GetScreenRect().GetPosition() + wxPoint(20, 8));
                   pointer.MouseClick();
               }});
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    // Both clicks must have arrived, and in this order: the tick is read back when YES ends the
    // dialog.
    EXPECT_TRUE(dialog.alwaysOverwrite());
}

TEST(ModalDialog, EnterInAnEditPressesTheDefaultButton)
{
    ScreenDesktop desktop;
    operations::CCreateDirDialog dialog(desktop);
    Person person;
    person.at(dialogWindowName(dialog.dialogTemplate().caption),
              {[](wxWindow& window) {
                   // Clicked into first, so that the keys go to it.
                   wxUIActionSimulator pointer;
                   // Simulated keys go to whatever has the focus, not to a named widget, so a
                   // click that missed the edit would send the text elsewhere.
                   pointer.MouseMove(controlWidget(window, IDC_CREATE_DIR_PATH).GetScreenRect().GetPosition() + wxPoint(10, 8));
                   pointer.MouseClick();
               },
               [](wxWindow&) {
                   // Typing is a step of its own, so that the dialog's loop can handle the click
                   // and its change of focus first.
                   wxUIActionSimulator keyboard;
                   keyboard.Text("Music");
               },
               [](wxWindow&) {
                   wxUIActionSimulator keyboard;
                   // Return comes in a later step than the text, so the letters have reached the
                   // edit before the default button reads it.
                   keyboard.Char(WXK_RETURN);
               }});
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    // No path was suggested in this test, so the typed text is the whole result.
    EXPECT_EQ(utf8(dialog.path()), "Music");
}

// A window of the platform that ends a dialog when a posted message reaches it.
class EndingWindow final : public win::Window {
public:
    // Messages from WM_USER up are left to a window class for its own use, so this one does not
    // clash with the system's.
    static constexpr win::UINT endMessage = win::WM_USER + 1;
    // Not owned, and null until the test sets it; while it is null the end message goes to the
    // base class like any other.
    ui::Dialog* dialog = nullptr;

protected:
    win::LRESULT windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override
    {
        if (message == endMessage && dialog) {
            // Called from within the dialog's own loop, so it marks the dialog as ended and
            // DoModal returns IDOK once control is back there.
            dialog->EndDialog(ui::IDOK);
            return 0;
        }
        return Window::windowProc(message, wParam, lParam);
    }
};

TEST(ModalDialog, PostedMessagesAreDispatchedWhileTheDialogRuns)
{
    // Nobody acts: only the platform's message, dispatched by the dialog's loop, can end it.
    ScreenDesktop desktop;
    operations::CCreateDirDialog dialog(desktop);
    EndingWindow poster;
    // The window must exist before anything is posted, since the message is addressed to its
    // handle.
    ASSERT_TRUE(poster.create());
    poster.dialog = &dialog;
    // Posted before the dialog runs, so it waits in the queue. If the dialog's loop handled only
    // the toolkit's events, the message would never arrive and DoModal would not return.
    ASSERT_TRUE(win::PostMessageW(poster.hwnd(), EndingWindow::endMessage, 0, 0));
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    // Nothing may be left to pump afterwards: the dialog's loop took the message, and ending the
    // dialog left none behind.
    EXPECT_EQ(win::pumpPending(), 0u);
}

} // namespace
} // namespace gui::testing
