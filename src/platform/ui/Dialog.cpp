/*
 * Builds a window and its controls from a template and runs them as a modal, modeless or embedded
 * dialog. All three ways go through createWindow, which makes every control before OnInitDialog
 * fills them. Control notifications come back as WM_COMMAND to OnCommand, which tries the mapped
 * handlers before the standard OK and Cancel. Changes go to the desktop through tell, which is
 * silent unless `onScreen_` is set. The same object can be opened again once its window is gone.
 */
#include "platform/ui/Dialog.h"

#include "platform/desktop/Desktop.h"
#include "platform/ui/AnimateCtrl.h"
#include "platform/ui/ButtonCtrl.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/EditCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/StaticCtrl.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ui {
namespace {

// Throws while the constructor's arguments are still being made, so no dialog comes into being for
// an unknown template. The constructor then takes a copy, which does not depend on the module.
const DialogTemplate& templateIn(const ResourceModule& module, int templateId)
{
    const DialogTemplate* found = module.findDialog(templateId);
    if (!found)
        throw std::invalid_argument("no dialog template " + std::to_string(templateId));
    return *found;
}

} // namespace

Dialog::Dialog(desktop::Desktop& desktop, DialogTemplate dialogTemplate)
    : desktop_(desktop), template_(std::move(dialogTemplate))
{
}

Dialog::Dialog(desktop::Desktop& desktop, const ResourceModule& module, int templateId)
    : Dialog(desktop, templateIn(module, templateId))
{
}

Dialog::~Dialog()
{
    // While this part still exists, so that WM_DESTROY reaches it and the desktop hears the window go.
    if (hwnd())
        win::DestroyWindow(hwnd());
}

BOOL Dialog::Create(win::HWND parent)
{
    if (hwnd())
        return win::FALSE;
    modal_ = false;
    if (!createWindow(parent))
        return win::FALSE;
    // Set only after createWindow, so what OnInitDialog changes is not told one by one; the
    // desktop first hears of the dialog when it is complete.
    visible_ = (template_.style & WS_VISIBLE) != 0;
    onScreen_ = true;
    desktop_.windowCreated(*this);
    return win::TRUE;
}

BOOL Dialog::CreateEmbedded(win::HWND parent)
{
    if (hwnd())
        return win::FALSE;
    modal_ = false;
    // `onScreen_` is not set here, so the desktop is not told of an embedded dialog as a window of
    // its own.
    return createWindow(parent) ? win::TRUE : win::FALSE;
}

// Answers the result given to EndDialog, or -1 when the dialog is already open or its window
// cannot be created.
int Dialog::DoModal(win::HWND parent)
{
    if (hwnd())
        return -1;
    // Read before createWindow, which may move the focus to one of the dialog's controls.
    const win::HWND focusBefore = win::GetFocus();
    modal_ = true;
    if (!createWindow(parent)) {
        modal_ = false;
        return -1;
    }
    visible_ = true;
    // OnInitDialog may already have ended the dialog; it is then not run at all, and its result is
    // answered.
    if (!ended_)
        desktop_.runModal(*this);
    if (!ended_)
        EndDialog(IDCANCEL); // a desktop that gives up on the dialog has cancelled it
    // EndDialog only records the end of a modal dialog. The window is destroyed here, after
    // runModal has returned, so handlers that end the dialog still have their controls.
    win::DestroyWindow(hwnd());
    modal_ = false;
    // The window that had the focus before gets it back, as when the owner is activated again.
    if (focusBefore && win::IsWindow(focusBefore))
        win::SetFocus(focusBefore);
    return result_;
}

void Dialog::EndDialog(int result)
{
    result_ = result;
    ended_ = true;
    // A modeless dialog is hidden, not destroyed: its window and controls stay until someone
    // destroys the window. A modal one is left for DoModal to take down.
    if (!modal_)
        ShowWindow(SW_HIDE);
}

void Dialog::SetWindowText(std::u16string caption)
{
    if (caption == caption_)
        return;
    caption_ = std::move(caption);
    // Control id 0 stands for the dialog itself in the changes told to the desktop.
    tell(0, u"caption " + quoted(caption_));
}

BOOL Dialog::ShowWindow(int command)
{
    const bool wasVisible = visible_;
    const bool show = command != SW_HIDE;
    if (visible_ != show) {
        visible_ = show;
        tell(0, visible_ ? u"shown" : u"hidden");
    }
    // Answers whether the dialog was visible before the call, not whether the call succeeded.
    return wasVisible ? win::TRUE : win::FALSE;
}

DialogControl* Dialog::GetDlgItem(int id) const
{
    // The control objects outlive the window until the next createWindow clears them; this check
    // keeps callers from being given them in between.
    if (!hwnd())
        return nullptr;
    // When several controls share an id, the first in template order is found.
    const auto found = std::ranges::find_if(controls_, [id](const auto& control) { return control->id() == id; });
    return found == controls_.end() ? nullptr : found->get();
}

std::span<const std::unique_ptr<DialogControl>> Dialog::controls() const
{
    if (!hwnd())
        return {};
    return controls_;
}

std::u16string Dialog::GetDlgItemText(int id) const
{
    const DialogControl* control = GetDlgItem(id);
    return control ? control->GetWindowText() : std::u16string();
}

void Dialog::SetDlgItemText(int id, std::u16string text)
{
    if (DialogControl* control = GetDlgItem(id))
        control->SetWindowText(std::move(text));
}

UINT Dialog::IsDlgButtonChecked(int id) const
{
    const ButtonCtrl* button = item<ButtonCtrl>(id);
    return button ? button->GetCheck() : BST_UNCHECKED;
}

void Dialog::CheckDlgButton(int id, UINT check)
{
    if (ButtonCtrl* button = item<ButtonCtrl>(id))
        button->SetCheck(check);
}

std::vector<ButtonCtrl*> Dialog::radioGroupOf(const DialogControl& member) const
{
    const auto at = std::ranges::find_if(controls_, [&](const auto& control) { return control.get() == &member; });
    if (at == controls_.end())
        return {};
    auto first = at;
    // Goes back to the nearest control with WS_GROUP, the member itself included, or to the first
    // control when there is none. With A (group), B, C, D (group), asking for C goes back to A,
    // then collects A, B and C and stops at D.
    while (first != controls_.begin() && !((*first)->style() & WS_GROUP))
        --first;
    std::vector<ButtonCtrl*> group;
    for (auto it = first; it != controls_.end(); ++it) {
        // The first control is exempt because it normally carries WS_GROUP itself and would end
        // the group at once.
        if (it != first && ((*it)->style() & WS_GROUP))
            break;
        auto* button = dynamic_cast<ButtonCtrl*>(it->get());
        // Other controls within the group are passed over, so radio indexes count radio buttons
        // only.
        if (button && button->isRadioButton())
            group.push_back(button);
    }
    return group;
}

int Dialog::GetCheckedRadioIndex(int firstId) const
{
    const DialogControl* first = GetDlgItem(firstId);
    if (!first)
        return -1;
    const std::vector<ButtonCtrl*> group = radioGroupOf(*first);
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (group[i]->GetCheck() == BST_CHECKED)
            return static_cast<int>(i);
    }
    // Also the answer when the group has no radio buttons.
    return -1;
}

void Dialog::CheckRadioIndex(int firstId, int index)
{
    const DialogControl* first = GetDlgItem(firstId);
    if (!first)
        return;
    const std::vector<ButtonCtrl*> group = radioGroupOf(*first);
    // An index that matches no button, such as -1, clears the whole group, so a saved "none" can
    // be put back.
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i]->SetCheck(static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED);
}

void Dialog::GotoDlgCtrl(int id)
{
    DialogControl* control = GetDlgItem(id);
    if (!control)
        return;
    win::SetFocus(control->hwnd());
    // Selects the whole text, so that typing replaces it.
    if (auto* edit = dynamic_cast<EditCtrl*>(control))
        edit->SetSel(0, -1);
}

BOOL Dialog::UpdateData(BOOL saveAndValidate)
{
    // The exchange lasts for this one call, so a failure does not carry over to the next
    // UpdateData.
    DataExchange exchange(*this, saveAndValidate ? DataExchange::Direction::fromControls
                                                 : DataExchange::Direction::toControls);
    DoDataExchange(exchange);
    return exchange.failed() ? win::FALSE : win::TRUE;
}

std::u16string Dialog::describeControls() const
{
    std::u16string lines;
    for (const auto& control : controls())
        lines += u"  " + control->describe() + u"\n";
    return lines;
}

void Dialog::controlChanged(const DialogControl& control, const std::u16string& change)
{
    tell(control.id(), change);
}

BOOL Dialog::OnInitDialog()
{
    // An override that does not call this has to fill the controls itself. The TRUE answer lets
    // createWindow choose the first focus.
    UpdateData(win::FALSE);
    return win::TRUE;
}

void Dialog::OnOK()
{
    // When the exchange fails the dialog stays open, with the focus on the control that fail
    // named.
    if (UpdateData(win::TRUE))
        EndDialog(IDOK);
}

void Dialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void Dialog::DoDataExchange(DataExchange&) {}

BOOL Dialog::OnCommand(WPARAM wParam, LPARAM)
{
    const int id = win::LOWORD(wParam);
    const UINT code = win::HIWORD(wParam);
    // The first handler mapped for an id and code wins, as onCommand appends; mapping the same
    // pair again has no effect. A handler for IDOK or IDCANCEL takes the place of OnOK or
    // OnCancel, so it has to end the dialog itself.
    const auto handler =
        std::ranges::find_if(handlers_, [&](const Handler& h) { return h.id == id && h.code == code; });
    if (handler != handlers_.end()) {
        // A copy: the handler may map further handlers while it runs.
        const std::function<void()> run = handler->run;
        run();
        return win::TRUE;
    }
    // Only clicks have a default meaning; another code from control IDOK must not close the
    // dialog.
    if (code != BN_CLICKED)
        return win::FALSE;
    if (id == IDOK) {
        OnOK();
        return win::TRUE;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return win::TRUE;
    }
    return win::FALSE;
}

void Dialog::onCommand(int id, UINT code, std::function<void()> handler)
{
    handlers_.push_back({id, code, std::move(handler)});
}

void Dialog::onClicked(int id, std::function<void()> handler)
{
    onCommand(id, BN_CLICKED, std::move(handler));
}

void Dialog::onChange(int id, std::function<void()> handler)
{
    onCommand(id, EN_CHANGE, std::move(handler));
}

LRESULT Dialog::windowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case win::WM_COMMAND:
        // Zero means handled, the reverse of OnCommand's BOOL.
        return OnCommand(wParam, lParam) ? 0 : 1;
    case win::WM_CLOSE:
        // As the dialog manager does: closing the window is the Cancel command.
        OnCommand(MAKEWPARAM(static_cast<win::WORD>(IDCANCEL), static_cast<win::WORD>(BN_CLICKED)), 0);
        return 0;
    case win::WM_DESTROY:
        if (onScreen_) {
            // Cleared before the desktop is told, so that tell sends nothing more about a window
            // that is going.
            onScreen_ = false;
            desktop_.windowDestroyed(*this);
        }
        return 0;
    default:
        return PlacedWindow::windowProc(message, wParam, lParam);
    }
}

bool Dialog::createWindow(win::HWND parent)
{
    // Clears what an earlier opening left, so that an old result or end does not count for this
    // one.
    controls_.clear();
    ended_ = false;
    result_ = 0;
    visible_ = false;
    // Template positions are in dialog units and are mapped first, then moved by the owner's
    // corner: a mapped (10, 20, 110, 70) with its owner at (300, 200) becomes (310, 220, 410,
    // 270). A child keeps its mapped position.
    RECT rect = MapDialogRect(template_.rect);
    if (parent && !(template_.style & WS_CHILD)) {
        // A popup's template position counts from its owner's top left corner, on the screen.
        if (const std::optional<RECT> owner = screenRect(parent))
            rect = {rect.left + owner->left, rect.top + owner->top, rect.right + owner->left, rect.bottom + owner->top};
    }
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (!create(parent))
        return false;
    // Assigned directly instead of through SetWindowText, since the first caption is not a change.
    caption_ = template_.caption;
    for (const ControlTemplate& entry : template_.controls) {
        std::unique_ptr<DialogControl> control = makeControl(entry);
        const RECT place = MapDialogRect(entry.rect);
        control->MoveWindow(place.left, place.top, place.right - place.left, place.bottom - place.top);
        // The control joins `controls_` only after this, so lookups by id do not find it while its
        // window is being created.
        control->create(hwnd(), entry.id);
        controls_.push_back(std::move(control));
    }
    // A FALSE answer means OnInitDialog has dealt with the focus itself. Otherwise it goes to the
    // first usable control with WS_TABSTOP, in template order, or stays where it is when there is
    // none.
    if (OnInitDialog() && !ended_) {
        const auto first = std::ranges::find_if(controls_, [](const auto& control) {
            return (control->style() & WS_TABSTOP) && control->usable();
        });
        if (first != controls_.end())
            win::SetFocus((*first)->hwnd());
    }
    return true;
}

std::unique_ptr<DialogControl> Dialog::makeControl(const ControlTemplate& entry)
{
    switch (entry.controlClass) {
    case ControlClass::staticControl: return std::make_unique<StaticCtrl>(*this, entry);
    case ControlClass::edit: return std::make_unique<EditCtrl>(*this, entry);
    case ControlClass::button: return std::make_unique<ButtonCtrl>(*this, entry);
    case ControlClass::dateTimePicker: return std::make_unique<DateTimeCtrl>(*this, entry);
    case ControlClass::progressBar: return std::make_unique<ProgressCtrl>(*this, entry);
    case ControlClass::animation: return std::make_unique<AnimateCtrl>(*this, entry);
    }
    // A class without a case above still gets a plain control, so its id and place are kept.
    return std::make_unique<DialogControl>(*this, entry);
}

void Dialog::tell(int control, const std::u16string& change)
{
    // The one gate for caption, visibility and control changes on their way to the desktop.
    if (onScreen_)
        desktop_.windowChanged(*this, DialogChange{control, change});
}

} // namespace ui
