#include "gui/dialogs/DialogWindow.h"

#include "gui/dialogs/DialogFont.h"
#include "gui/dialogs/ModalMessagePump.h"
#include "gui/dialogs/WxText.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"

namespace gui {
namespace {

long frameStyleOf(ui::DWORD style)
{
    long frame = 0;
    if ((style & ui::WS_CAPTION) == ui::WS_CAPTION)
        frame |= wxCAPTION;
    if (style & ui::WS_SYSMENU)
        frame |= wxSYSTEM_MENU | wxCLOSE_BOX;
    return frame;
}

} // namespace

wxString dialogWindowName(const std::u16string& caption)
{
    return "dlg-" + toWx(caption);
}

DialogWindow::DialogWindow(wxWindow* owner, const ui::Dialog& dialog)
    : wxDialog(owner, wxID_ANY, toWx(dialog.GetWindowText()), wxDefaultPosition, wxDefaultSize,
               frameStyleOf(dialog.dialogTemplate().style), dialogWindowName(dialog.GetWindowText())),
      dialog_(&dialog)
{
    SetFont(dialogFont());
    const ui::SIZE size = dialog.clientSize();
    SetClientSize(size.cx, size.cy);
    controls_.emplace(*this, dialog, static_cast<RendererHost&>(*this));
    Bind(wxEVT_CLOSE_WINDOW, &DialogWindow::onClose, this);
    Bind(wxEVT_CHAR_HOOK, &DialogWindow::onCharHook, this);
    // Placed before a modeless window is shown by the first sync.
    if (owner)
        CentreOnParent();
    else
        Centre();
    syncAll();
}

DialogWindow::~DialogWindow()
{
    // The widgets go while their renderers still exist, so that nothing they send on their way out
    // reaches a renderer that has gone.
    DestroyChildren();
}

void DialogWindow::runModal()
{
    if (!dialog_ || dialog_->hasEnded())
        return;
    const ModalMessagePump pump([this] {
        syncAll();
        endIfDone();
    });
    ShowModal();
}

void DialogWindow::syncAll()
{
    if (!dialog_)
        return;
    syncFrame();
    controls_->syncAll();
}

void DialogWindow::showChange(const ui::DialogChange& change)
{
    if (!dialog_)
        return;
    if (change.control == 0)
        syncFrame();
    else
        controls_->syncControl(change.control);
}

void DialogWindow::detach()
{
    controls_->detach();
    dialog_ = nullptr;
    Hide();
}

void DialogWindow::personActed()
{
    syncAll();
    endIfDone();
}

void DialogWindow::endIfDone()
{
    if (dialog_ && dialog_->isModal() && dialog_->hasEnded() && IsModal())
        EndModal(dialog_->result());
}

void DialogWindow::syncFrame()
{
    // The model places its own window in pixels (the wait dialog gives up the room of what it leaves out).
    const ui::SIZE size = dialog_->clientSize();
    if (GetClientSize() != wxSize(size.cx, size.cy))
        SetClientSize(size.cx, size.cy);
    const wxString caption = toWx(dialog_->GetWindowText());
    if (GetTitle() != caption) {
        SetTitle(caption);
        SetName(dialogWindowName(dialog_->GetWindowText()));
    }
    // A modal window is shown by its run; the model's visibility is a modeless window's.
    if (!dialog_->isModal()) {
        const bool visible = dialog_->IsWindowVisible() != 0;
        if (IsShown() != visible)
            Show(visible);
    }
}

// The close box is the model's WM_CLOSE, which it turns into Cancel; the window goes when the model
// says so.
void DialogWindow::onClose(wxCloseEvent& event)
{
    if (!dialog_ || !event.CanVeto()) {
        event.Skip();
        return;
    }
    event.Veto();
    win::SendMessageW(dialog_->hwnd(), win::WM_CLOSE, 0, 0);
    personActed();
}

// Escape is the Cancel command whether or not the dialog has a Cancel button, as in the dialog manager.
void DialogWindow::onCharHook(wxKeyEvent& event)
{
    if (!dialog_ || event.GetKeyCode() != WXK_ESCAPE) {
        event.Skip();
        return;
    }
    sendCommand(ui::IDCANCEL);
    personActed();
}

void DialogWindow::sendCommand(int id) const
{
    win::SendMessageW(dialog_->hwnd(), win::WM_COMMAND,
                      ui::MAKEWPARAM(static_cast<win::WORD>(id), static_cast<win::WORD>(ui::BN_CLICKED)), 0);
}

} // namespace gui
