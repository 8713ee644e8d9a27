#pragma once

#include "platform/ui/DialogControl.h"

namespace ui {

// A single-line edit. Every change of its text, by the program or by a person, reaches the dialog as
// EN_CHANGE. The text limit stops a person's typing, not the program's SetWindowText, as on the PC.
class EditCtrl : public DialogControl {
public:
    // A person can type this many characters before anything limits it.
    static constexpr UINT defaultTextLimit = 32767;

    EditCtrl(Dialog& dialog, const ControlTemplate& entry);

    // 0 sets the largest limit there is.
    void LimitText(UINT limit);
    UINT GetLimitText() const noexcept { return limit_; }

    // Positions are UTF-16 units; an end of -1 means the end of the text, a start of -1 removes the
    // selection (the caret stays where the selection ended). Out-of-range positions are brought within.
    void SetSel(int start, int end);
    void GetSel(int& start, int& end) const;

    // What a person does who selects the whole text and types `text` over it: what fits the limit is
    // taken, the caret ends after it, EN_CHANGE follows. FALSE, with nothing done, when the edit cannot be
    // reached (hidden or disabled).
    BOOL type(const std::u16string& text);

protected:
    std::u16string describeValue() const override;
    void textChanged() override;

private:
    UINT limit_;
    int selStart_ = 0;
    int selEnd_ = 0;
    int caretAfterChange_ = 0; // where a change of the text leaves the caret
};

} // namespace ui
