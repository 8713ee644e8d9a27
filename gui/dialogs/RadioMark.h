#pragma once

#include "gui/dialogs/Toolkit.h"

#include <wx/window.h>

#include <functional>

namespace gui {

// A radio button without a label, drawn by the toolkit's renderer: the native button always sets room
// aside for a label, more than the templates' label-less buttons (10 dialog units) leave, and then draws
// its mark wrongly. `checked` says what the model holds; a click or the space bar calls `clicked`.
class RadioMark final : public wxWindow {
public:
    RadioMark(wxWindow& parent, std::function<bool()> checked, std::function<void()> clicked);

    // Whether the mark was last painted checked: what a person sees.
    bool paintedChecked() const noexcept { return paintedChecked_; }
    // The model is going: nothing reads it again.
    void detach();

    bool AcceptsFocus() const override { return true; }

private:
    void onPaint(wxPaintEvent& event);

    std::function<bool()> checked_;
    std::function<void()> clicked_;
    bool paintedChecked_ = false;
};

} // namespace gui
