#include "gui/dialogs/PropertySheetWindow.h"

#include "gui/dialogs/DialogFont.h"
#include "gui/dialogs/DialogWindow.h"
#include "gui/dialogs/ModalMessagePump.h"
#include "gui/dialogs/WxText.h"

#include "platform/desktop/DialogDriver.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"

#include "gui/dialogs/Toolkit.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>

namespace gui {
namespace {

// The sheet's own buttons: OK, Cancel and Apply, as the property sheet labels them.
wxButton* sheetButton(wxWindow& parent, const wxString& label, const wxString& name)
{
    auto* button = new wxButton(&parent, wxID_ANY, label);
    button->SetName(name);
    return button;
}

} // namespace

PropertySheetWindow::PropertySheetWindow(wxWindow* owner, ui::PropertySheet& sheet)
    : wxDialog(owner, wxID_ANY, toWx(sheet.title()), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, dialogWindowName(sheet.title())),
      sheet_(sheet), notebook_(new wxNotebook(this, wxID_ANY))
{
    SetFont(dialogFont());
    // Every page's panel is as large as the largest page template, as a sheet sizes itself.
    wxSize pageSize;
    for (int index = 0; index < sheet.GetPageCount(); ++index) {
        const ui::RECT place = ui::MapDialogRect(sheet.GetPage(index)->dialogTemplate().rect);
        pageSize.IncTo(wxSize(place.right - place.left, place.bottom - place.top));
    }
    for (int index = 0; index < sheet.GetPageCount(); ++index) {
        auto* panel = new wxPanel(notebook_, wxID_ANY, wxDefaultPosition, pageSize);
        panel->SetName(wxString::Format("page-%d", index));
        panel->SetMinSize(pageSize);
        notebook_->AddPage(panel, toWx(desktop::withoutMnemonics(sheet.GetPage(index)->caption())));
        panels_.push_back(panel);
    }
    pages_.resize(panels_.size());

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    wxButton* ok = sheetButton(*this, "OK", "sheet-ok");
    ok->SetDefault();
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { press(ui::PSBTN_OK); });
    buttons->Add(ok, 0, wxALL, 4);
    wxButton* cancel = sheetButton(*this, "Cancel", "sheet-cancel");
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { press(ui::PSBTN_CANCEL); });
    buttons->Add(cancel, 0, wxALL, 4);
    if (sheet.hasApplyButton()) {
        // The sheet model applies only through OK: no page tells it of a change to apply, so Apply
        // stays disabled, as a sheet's Apply is until a page has changed.
        wxButton* apply = sheetButton(*this, "&Apply", "sheet-apply");
        apply->Disable();
        buttons->Add(apply, 0, wxALL, 4);
    }

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(notebook_, 1, wxEXPAND | wxALL, 6);
    column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2);
    SetSizerAndFit(column);

    notebook_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &PropertySheetWindow::onPageChanging, this);
    notebook_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &PropertySheetWindow::onPageChanged, this);
    Bind(wxEVT_CLOSE_WINDOW, &PropertySheetWindow::onClose, this);
    Bind(wxEVT_CHAR_HOOK, &PropertySheetWindow::onCharHook, this);
    personActed(); // the start page's controls, and its tab chosen
    if (owner)
        CentreOnParent();
    else
        Centre();
}

PropertySheetWindow::~PropertySheetWindow()
{
    DestroyChildren();
}

void PropertySheetWindow::runModal()
{
    if (sheet_.hasEnded())
        return;
    const ModalMessagePump pump([this] { personActed(); });
    ShowModal();
}

void PropertySheetWindow::personActed()
{
    syncAll();
    const int active = sheet_.GetActiveIndex();
    if (active >= 0 && active != notebook_->GetSelection())
        notebook_->ChangeSelection(static_cast<std::size_t>(active));
    if (sheet_.hasEnded() && IsModal())
        EndModal(sheet_.result());
}

void PropertySheetWindow::syncAll()
{
    for (std::size_t index = 0; index < pages_.size(); ++index) {
        const ui::PropertyPage* page = sheet_.GetPage(static_cast<int>(index));
        if (!page || !page->isCreated())
            continue;
        if (!pages_[index])
            pages_[index].emplace(*panels_[index], *page, static_cast<RendererHost&>(*this));
        pages_[index]->syncAll();
    }
}

// A tab a person clicks is the model's to show: the toolkit switches only when the model did.
void PropertySheetWindow::onPageChanging(wxBookCtrlEvent& event)
{
    const int chosen = event.GetSelection();
    if (chosen == sheet_.GetActiveIndex())
        return;
    if (!sheet_.SetActivePage(chosen)) {
        event.Veto();
        // The toolkit may switch the page under way even so; once it has, the tab goes back to the
        // model's page.
        CallAfter([this] { personActed(); });
    }
    syncAll();
}

void PropertySheetWindow::onPageChanged(wxBookCtrlEvent&)
{
    personActed();
}

void PropertySheetWindow::press(int button)
{
    sheet_.PressButton(button);
    personActed();
}

void PropertySheetWindow::onClose(wxCloseEvent& event)
{
    if (!event.CanVeto()) {
        event.Skip();
        return;
    }
    event.Veto();
    press(ui::PSBTN_CANCEL);
}

void PropertySheetWindow::onCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ESCAPE) {
        event.Skip();
        return;
    }
    press(ui::PSBTN_CANCEL);
}

} // namespace gui
