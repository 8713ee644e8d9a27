/*
 * Fills the wait dialog from values set beforehand and closes the gaps left by parts that are not
 * wanted. The setters store their text, and OnInitDialog puts it on the controls once they exist.
 * It then works from top to bottom, adding up the height of what it hides and moving later
 * controls up by the sum so far, before it shrinks and centres the window.
 */
#include "views/AnimDialog.h"

#include "platform/ui/AnimateCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/ScreenRect.h"
#include "views/ViewResources.h"

namespace views {
namespace {

int heightOf(const ui::DialogControl& control)
{
    const ui::RECT rect = control.windowRect();
    return rect.bottom - rect.top;
}

void moveUp(ui::DialogControl& control, int by)
{
    const ui::RECT rect = control.windowRect();
    // The size is kept, and a distance of 0 leaves the control where it is.
    control.MoveWindow(rect.left, rect.top - by, rect.right - rect.left, rect.bottom - rect.top);
}

} // namespace

CAnimDialog::CAnimDialog(desktop::Desktop& desktop) : Dialog(desktop, viewResources(), IDD_ANIM_DIALOG) {}

CAnimDialog::CAnimDialog(desktop::Desktop& desktop, std::function<void()> onCancel)
    : Dialog(desktop, viewResources(), IDD_CANCELLABLE_ANIM_DIALOG), onCancel_(std::move(onCancel))
{
}

// The wait dialog never ends itself: the operation that opened it closes it once the transfer has stopped.
void CAnimDialog::OnCancel()
{
    if (onCancel_)
        onCancel_();
    else
        Dialog::OnCancel();
}

void CAnimDialog::SetTitle(std::u16string title)
{
    title_ = std::move(title);
    // Before the window is made there is no caption to set; OnInitDialog applies the stored title
    // then.
    if (hwnd())
        SetWindowText(title_);
}

void CAnimDialog::SetHeading(std::u16string heading)
{
    heading_ = std::move(heading);
    SetDlgItemText(IDC_WAIT_HEADING, heading_);
}

void CAnimDialog::SetBody(std::u16string body)
{
    body_ = std::move(body);
    SetDlgItemText(IDC_WAIT_BODY, body_);
}

ui::ProgressCtrl* CAnimDialog::progressBar() const
{
    return item<ui::ProgressCtrl>(IDC_WAIT_PROGRESS);
}

ui::BOOL CAnimDialog::OnInitDialog()
{
    SetDlgItemText(IDC_WAIT_HEADING, heading_);
    SetDlgItemText(IDC_WAIT_BODY, body_);
    SetWindowText(title_);

    // The space that what is left out frees, which everything below it and the window give up.
    int removed = 0;
    auto& animation = *item<ui::AnimateCtrl>(IDC_WAIT_ANIMATION);
    if (animationResource_ != 0) {
        animation.Open(viewResources(), static_cast<int>(animationResource_));
        animation.Play(0, ui::AnimateCtrl::lastFrame, ui::AnimateCtrl::repeatForever);
    } else {
        // With an animation 40 high and a bar 20 high, both hidden, the body moves up 40, the
        // Cancel button 60, and the window loses 60.
        removed = heightOf(animation);
        animation.ShowWindow(ui::SW_HIDE);
    }
    moveUp(*GetDlgItem(IDC_WAIT_BODY), removed);

    auto& bar = *progressBar();
    if (showProgress_) {
        bar.SetRange32(0, static_cast<int>(progressTotal_));
        // Moved by the animation's height alone; the bar's own height counts only for what lies
        // below it.
        moveUp(bar, removed);
    } else {
        removed += heightOf(bar);
        bar.ShowWindow(ui::SW_HIDE);
    }

    // Only the template with a Cancel button has this control, and the callback tells which
    // template is in use.
    if (onCancel_)
        moveUp(*GetDlgItem(ui::IDCANCEL), removed);

    const ui::RECT rect = windowRect();
    // The top edge goes down by as much as the height shrinks, so the bottom edge stays put until
    // the window is centred.
    MoveWindow(rect.left, rect.top + removed, rect.right - rect.left, rect.bottom - rect.top - removed);
    centreOnOwner();
    return win::TRUE;
}

// Without an owner there is no rectangle to centre on, and the window stays where its template puts it.
void CAnimDialog::centreOnOwner()
{
    const std::optional<ui::RECT> owner = ui::screenRect(win::GetParent(hwnd()));
    if (!owner)
        return;
    const ui::RECT rect = windowRect();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // An owner from 100 to 500 has its middle at 300, so a window 200 wide starts at 200.
    MoveWindow((owner->left + owner->right) / 2 - width / 2, (owner->top + owner->bottom) / 2 - height / 2, width,
               height);
}

} // namespace views
