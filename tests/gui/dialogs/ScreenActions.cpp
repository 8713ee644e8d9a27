/*
 * Finds widgets by window name and acts on them as a person would. An action on a widget first
 * checks that it can be reached, then sets its value and sends the event that a real click or
 * choice would raise, because most wxWidgets setters raise none. Problems are thrown as
 * std::runtime_error, which Person::run turns into a test failure.
 */
#include "ScreenActions.h"

#include "gui/dialogs/ControlRenderer.h"
#include "gui/dialogs/RadioMark.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace gui::testing {
namespace {

// IsShownOnScreen also looks at the parents, so a control on a hidden page counts as hidden.
void requireReachable(wxWindow& widget)
{
    if (!widget.IsShownOnScreen())
        throw std::runtime_error(widget.GetName().utf8_string() + " is not shown");
    if (!widget.IsEnabled())
        throw std::runtime_error(widget.GetName().utf8_string() + " is disabled");
}

// Handlers run before this returns, so a click that opens a modal window comes back only after
// that window has ended.
void send(wxWindow& widget, wxEvent& event)
{
    event.SetEventObject(&widget);
    widget.GetEventHandler()->ProcessEvent(event);
}

} // namespace

wxWindow& controlWidget(wxWindow& dialog, int id)
{
    wxWindow* widget = wxWindow::FindWindowByName(controlWindowName(id), &dialog);
    if (!widget)
        throw std::runtime_error("no widget " + controlWindowName(id).utf8_string());
    return *widget;
}

wxWindow& namedWidget(wxWindow& window, const wxString& name)
{
    wxWindow* widget = wxWindow::FindWindowByName(name, &window);
    if (!widget)
        throw std::runtime_error("no widget " + name.utf8_string());
    return *widget;
}

void typeInto(wxWindow& dialog, int id, const wxString& text)
{
    auto& edit = widgetOf<wxTextCtrl>(dialog, id);
    requireReachable(edit);
    edit.SetFocus();
    edit.SelectAll();
    // With nothing to type, the selection is dropped and the old text stays.
    if (text.empty()) {
        edit.RemoveSelection();
        return;
    }
    // The first character replaces the selected text and the rest follow it, so handlers see each
    // unfinished text, such as "08:" on the way to "08:30:00".
    for (const wxUniChar character : text)
        edit.WriteText(wxString(character));
}

void click(wxWindow& widget)
{
    requireReachable(widget);
    if (auto* box = dynamic_cast<wxCheckBox*>(&widget)) {
        box->SetValue(!box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        // Read after the toggle, so the event carries the new state: 1 for a box that has just
        // been checked.
        event.SetInt(box->GetValue() ? 1 : 0);
        send(*box, event);
        return;
    }
    if (auto* radio = dynamic_cast<wxRadioButton*>(&widget)) {
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
        event.SetInt(1);
        send(*radio, event);
        return;
    }
    if (auto* mark = dynamic_cast<RadioMark*>(&widget)) {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        // The middle of the mark: a 20 by 10 client area is pressed at (10, 5).
        event.SetPosition(wxPoint(mark->GetClientSize().GetWidth() / 2, mark->GetClientSize().GetHeight() / 2));
        send(*mark, event);
        return;
    }
    if (auto* button = dynamic_cast<wxButton*>(&widget)) {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        send(*button, event);
        return;
    }
    throw std::runtime_error(widget.GetName().utf8_string() + " cannot be clicked");
}

void click(wxWindow& dialog, int id)
{
    click(controlWidget(dialog, id));
}

void pickDate(wxWindow& dialog, int id, const wxDateTime& date)
{
    auto& picker = widgetOf<wxDatePickerCtrl>(dialog, id);
    requireReachable(picker);
    picker.SetValue(date);
    wxDateEvent event(&picker, date, wxEVT_DATE_CHANGED);
    send(picker, event);
}

void pickTime(wxWindow& dialog, int id, const wxDateTime& time)
{
    // The control must be a wxTextCtrl, or typeInto throws.
    typeInto(dialog, id, time.Format("%H:%M:%S"));
}

void chooseTab(wxWindow& sheet, int index)
{
    wxNotebook* notebook = nullptr;
    for (wxWindow* child : sheet.GetChildren()) {
        if ((notebook = dynamic_cast<wxNotebook*>(child)))
            break;
    }
    if (!notebook)
        throw std::runtime_error("the sheet has no tabs");
    // As a click on the tab: the toolkit asks (and the sheet may refuse) before it switches.
    notebook->SetSelection(static_cast<std::size_t>(index));
}

void pressEscape(wxWindow& window)
{
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = WXK_ESCAPE;
    send(window, event);
}

void saveScreenshot(wxWindow& window, const std::string& name)
{
    // Paints whatever is still pending, so that the copy shows the current state.
    window.Update();
    const wxSize size = window.GetClientSize();
    wxBitmap picture(size);
    {
        // The inner block ends both device contexts, which releases the bitmap before it is saved.
        wxClientDC screen(&window);
        wxMemoryDC memory(picture);
        memory.Blit(0, 0, size.GetWidth(), size.GetHeight(), &screen, 0, 0);
    }
    wxFileName::Mkdir(KIV_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    picture.SaveFile(wxString(KIV_SCREENSHOT_DIR) + "/" + wxString::FromUTF8(name) + ".png", wxBITMAP_TYPE_PNG);
}

} // namespace gui::testing
