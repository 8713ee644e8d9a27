#pragma once

#include "platform/ui/DialogStyles.h"
#include "platform/ui/Geometry.h"

#include <string>
#include <vector>

namespace ui {

// The window classes a dialog template can name. Buttons (push, default push, check box, radio button,
// group box) and statics (text, icon) differ by style, as they do on the PC.
enum class ControlClass { staticControl, edit, button, dateTimePicker, progressBar, animation };

// One child control of a template. The rectangle is in dialog units: left, top, right, bottom.
struct ControlTemplate {
    ControlClass controlClass = ControlClass::staticControl;
    int id = 0;
    RECT rect;
    std::u16string text;
    DWORD style = 0; // the class's own bits and WS_GROUP, WS_TABSTOP, WS_BORDER
    bool visible = true;
    bool enabled = true;
    UINT textLimit = 0; // edits only: at most this many characters can be typed; 0 for the default
};

struct DialogFont {
    std::u16string name = u"MS Sans Serif";
    int pointSize = 8;
};

// A dialog as data: what the resource compiler would make of a DIALOG statement. The rectangle is in
// dialog units; WS_VISIBLE in `style` shows a modeless dialog as soon as it is created (a modal one is
// always shown), WS_POPUP places it in screen coordinates relative to its owner, WS_CHILD inside its
// parent.
struct DialogTemplate {
    int id = 0;
    std::u16string caption;
    RECT rect;
    DWORD style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
    DialogFont font;
    std::vector<ControlTemplate> controls; // in tab order: radio groups run from a WS_GROUP member to the next
};

// Builds a rectangle from the x, y, width and height that templates are written in.
constexpr RECT dialogRect(LONG x, LONG y, LONG width, LONG height) { return {x, y, x + width, y + height}; }

} // namespace ui
