/*
 * Keeps an edit's selection and typing limit beside its text. Typed and program changes both pass
 * through SetWindowText, whose textChanged hook resets the selection and then notifies the dialog.
 */
#include "platform/ui/EditCtrl.h"

#include <algorithm>

namespace ui {
namespace {

constexpr UINT largestTextLimit = 0x7FFFFFFE;

} // namespace

EditCtrl::EditCtrl(Dialog& dialog, const ControlTemplate& entry)
    : DialogControl(dialog, entry), limit_(entry.textLimit ? entry.textLimit : defaultTextLimit)
{
}

void EditCtrl::LimitText(UINT limit)
{
    limit_ = limit ? limit : largestTextLimit;
}

void EditCtrl::SetSel(int start, int end)
{
    const int length = static_cast<int>(GetWindowText().size());
    // The end is settled first because a negative start collapses the selection onto it.
    if (end < 0 || end > length)
        end = length;
    if (start < 0) {
        selStart_ = selEnd_ = end;
        return;
    }
    selStart_ = std::min(start, length);
    selEnd_ = end;
}

void EditCtrl::GetSel(int& start, int& end) const
{
    start = std::min(selStart_, selEnd_);
    end = std::max(selStart_, selEnd_);
}

BOOL EditCtrl::type(const std::u16string& text)
{
    if (!usable())
        return win::FALSE;
    std::u16string taken = text.substr(0, std::min<std::size_t>(text.size(), limit_));
    // Set before SetWindowText, since textChanged reads it during that call; the reset to 0 makes
    // later program changes leave the caret at the start.
    caretAfterChange_ = static_cast<int>(taken.size());
    SetWindowText(std::move(taken));
    caretAfterChange_ = 0;
    return win::TRUE;
}

std::u16string EditCtrl::describeValue() const
{
    return u"edit " + quoted(GetWindowText());
}

void EditCtrl::textChanged()
{
    selStart_ = selEnd_ = caretAfterChange_;
    notifyDialog(EN_CHANGE);
}

} // namespace ui
