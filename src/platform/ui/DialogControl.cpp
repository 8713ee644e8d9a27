/*
 * Holds a control's text, visibility and enabled state, and turns each real change into one line
 * for the history and the dialog. The setters store the new state before reporting it, so the
 * dialog finds current values when it is told. Notifications go separately, as WM_COMMAND messages
 * to the dialog's window.
 */
#include "platform/ui/DialogControl.h"

#include "text/Decimal.h"
#include "platform/ui/Dialog.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"

namespace ui {
namespace {


} // namespace

std::u16string quoted(const std::u16string& text)
{
    return u"\"" + text + u"\"";
}

DialogControl::DialogControl(Dialog& dialog, const ControlTemplate& entry)
    : dialog_(dialog), id_(entry.id), class_(entry.controlClass), style_(entry.style), text_(entry.text),
      visible_(entry.visible), enabled_(entry.enabled)
{
}

void DialogControl::SetWindowText(std::u16string text)
{
    // Stopping here also ends the recursion when a change handler sets the same text again.
    if (text == text_)
        return;
    text_ = std::move(text);
    changed(u"text " + quoted(text_));
    // Runs after the record is passed on, so a change made by a handler is recorded after the one
    // that caused it.
    textChanged();
}

BOOL DialogControl::EnableWindow(BOOL enable)
{
    const bool wasDisabled = !enabled_;
    if (enabled_ != (enable != 0)) {
        enabled_ = enable != 0;
        changed(enabled_ ? u"enabled" : u"disabled");
    }
    return wasDisabled ? win::TRUE : win::FALSE;
}

BOOL DialogControl::ShowWindow(int command)
{
    const bool wasVisible = visible_;
    const bool show = command != SW_HIDE;
    if (visible_ != show) {
        visible_ = show;
        changed(visible_ ? u"shown" : u"hidden");
    }
    return wasVisible ? win::TRUE : win::FALSE;
}

bool DialogControl::hasFocus() const
{
    return hwnd() && win::GetFocus() == hwnd();
}

std::u16string DialogControl::describe() const
{
    std::u16string line = Lang::Platform::decimal(id_) + u" " + describeValue();
    if (!enabled_)
        line += u" disabled";
    if (!visible_)
        line += u" hidden";
    if (hasFocus())
        line += u" focused";
    return line;
}

std::u16string DialogControl::describeValue() const
{
    return u"control " + quoted(text_);
}

void DialogControl::changed(std::u16string change)
{
    history_.push_back(std::move(change));
    dialog_.controlChanged(*this, history_.back());
}

void DialogControl::notifyDialog(UINT code)
{
    // Without both windows nothing is sent, though the change has already been recorded.
    if (!hwnd() || !dialog_.hwnd())
        return;
    // The id fills the low word and the code the high: id 251 with EN_CHANGE gives 0x030000FB.
    win::SendMessageW(dialog_.hwnd(), win::WM_COMMAND, MAKEWPARAM(static_cast<win::WORD>(id_), static_cast<win::WORD>(code)),
                      reinterpret_cast<LPARAM>(hwnd()));
}

} // namespace ui
