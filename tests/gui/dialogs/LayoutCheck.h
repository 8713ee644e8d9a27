#pragma once

#include "gui/dialogs/Toolkit.h"

#include <wx/window.h>

namespace ui {
class Dialog;
}

namespace gui::testing {

enum class Frame { check, skip };

// Each control of the dialog's template is the widget of its kind inside `window`, in template order,
// named after its id, where its dialog units place it, shown, enabled and labelled as the model has it;
// with Frame::check the window is as large as the template says too (a property page's panel is as
// large as the sheet's largest page instead).
void expectLaidOutAsTemplate(wxWindow& window, const ui::Dialog& dialog, Frame frame);

} // namespace gui::testing
