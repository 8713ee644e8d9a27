/*
 * Runs the modeless window that tells the person to wait while a phone operation is under way, and
 * can offer a Cancel button. Open stores the kind, the texts and the progress choice, and Show
 * builds the window from those stored values, at once or later. dialog_ is set from a successful
 * Show until Close, and the updating methods test it first. The cancel object is shared with the
 * transfer: the button's callback requests it, and the transfer can watch it through the same
 * pointer.
 */
#include "views/WaitDialog.h"

#include "phone/StringTable.h"
#include "phone/TransferCancel.h"
#include "platform/ui/ButtonCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"
#include "views/ViewResources.h"

namespace views {

com::UINT CWaitDialog::animationResource(com::LONG kind)
{
    switch (kind) {
    case animateRead: return IDR_AVI_READ;
    case animateWrite: return IDR_AVI_WRITE;
    case animateDeleteTree: return IDR_AVI_DELETE_TREE;
    case noAnimation: return 0;
    // Kind 3 is among the values without a name, so it ends here and plays clip 247 instead of
    // none.
    default: return IDR_AVI_GENERAL;
    }
}

CWaitDialog::CWaitDialog(desktop::Desktop& desktop, win::HWND owner)
    : desktop_(desktop), owner_(owner), cancelledTextId_(phone::IDS_CANCELLING_TRANSFER)
{
}

void CWaitDialog::offerCancel()
{
    // A repeated offer keeps the first object; a new one would cut off a transfer that already
    // holds the old pointer.
    if (!cancel_)
        cancel_ = std::make_shared<phone::TransferCancel>();
}

bool CWaitDialog::cancelRequested() const noexcept
{
    return cancel_ && cancel_->requested();
}

void CWaitDialog::SetCancelledText(com::UINT textId)
{
    cancelledTextId_ = textId;
    // The callback writes the text once, at the moment of the press, so a button that is already
    // pressed has to be rewritten here.
    if (cancelRequested() && dialog_)
        dialog_->SetDlgItemText(ui::IDCANCEL, phone::loadString(textId));
}

bool CWaitDialog::takesClick(const win::MSG& click)
{
    if (!cancel_ || !dialog_ || click.hwnd != dialog_->hwnd())
        return false;
    auto* button = dialog_->item<ui::ButtonCtrl>(ui::IDCANCEL);
    if (!button || !button->usable())
        return false;
    const ui::RECT rect = button->windowRect();
    const int x = win::GET_X_LPARAM(click.lParam);
    const int y = win::GET_Y_LPARAM(click.lParam);
    // Left and top belong to the button, right and bottom do not: with left 10 and right 60, x
    // from 10 to 59 hits.
    if (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom)
        return false;
    switch (click.message) {
    case win::WM_LBUTTONUP: (void)button->click(); return true;
    // Press and double click are reported as taken but do nothing, so one click gives one request,
    // on the release.
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK: return true;
    default: return false; // the right button, and clicks outside the client area
    }
}

CWaitDialog::~CWaitDialog()
{
    Close();
}

void CWaitDialog::Open(com::LONG animationKind, com::UINT titleId, com::UINT headingId, com::UINT bodyId,
                       Display display, ProgressBar progress)
{
    Open(animationKind, titleId, phone::loadString(headingId), bodyId, display, progress);
}

void CWaitDialog::Open(com::LONG animationKind, com::UINT titleId, const std::u16string& heading, com::UINT bodyId,
                       Display display, ProgressBar progress)
{
    animationKind_ = animationKind;
    title_ = phone::loadString(titleId);
    heading_ = heading;
    body_ = phone::loadString(bodyId);
    showProgress_ = progress == ProgressBar::shown;
    if (display == Display::now)
        Show();
}

void CWaitDialog::Show()
{
    if (dialog_) {
        win::SetFocus(dialog_->hwnd());
        return;
    }
    auto dialog = cancel_ ? std::make_unique<CAnimDialog>(desktop_,
                                                          [this] {
                                                              if (cancel_->requested())
                                                                  return;
                                                              // The callback reaches the window through dialog_,
                                                              // which is filled after Create returns, so a press
                                                              // must come later than that.
                                                              cancel_->request();
                                                              dialog_->SetDlgItemText(
                                                                  ui::IDCANCEL, phone::loadString(cancelledTextId_));
                                                              (void)dialog_->GetDlgItem(ui::IDCANCEL)->EnableWindow(
                                                                  win::FALSE);
                                                          })
                          : std::make_unique<CAnimDialog>(desktop_);
    dialog->SetAnimationResource(animationResource(animationKind_));
    dialog->SetTitle(title_);
    dialog->SetHeading(heading_);
    dialog->SetBody(body_);
    dialog->SetShowProgress(showProgress_);
    // An owner that has gone since is no owner.
    if (dialog->Create(win::IsWindow(owner_) ? owner_ : nullptr))
        dialog_ = std::move(dialog);
}

void CWaitDialog::SetHeading(const std::u16string& heading)
{
    if (!dialog_)
        return;
    heading_ = heading;
    dialog_->SetHeading(heading);
}

void CWaitDialog::SetBody(com::UINT bodyId)
{
    if (!dialog_)
        return;
    body_ = phone::loadString(bodyId);
    dialog_->SetBody(body_);
}

void CWaitDialog::SetProgressTotal(com::DWORD total)
{
    if (!dialog_)
        return;
    dialog_->SetProgressTotal(total);
    if (dialog_->showProgress()) {
        ui::ProgressCtrl& bar = *dialog_->progressBar();
        bar.SetRange32(0, static_cast<int>(total));
        bar.SetPos(0);
    }
}

void CWaitDialog::SetProgressPosition(com::DWORD position)
{
    if (dialog_ && dialog_->showProgress())
        dialog_->progressBar()->SetPos(static_cast<int>(position));
}

void CWaitDialog::CloseRequest()
{
    // Posting returns at once and leaves dialog_ set, so Close or the destructor still has to
    // release it.
    if (dialog_)
        win::PostMessageW(dialog_->hwnd(), win::WM_CLOSE, 0, 0);
}

void CWaitDialog::Close()
{
    if (!dialog_)
        return;
    try {
        win::PostMessageW(dialog_->hwnd(), win::WM_CLOSE, 0, 0);
        win::DestroyWindow(dialog_->hwnd());
    } catch (...) {
        // Going away must not stop the operation that owns the dialog, whatever the desktop does.
    }
    // Outside the try, so dialog_ is emptied even when destroying throws, and a later Show can
    // build a new window. The destructor comes through here too.
    dialog_.reset();
}

} // namespace views
