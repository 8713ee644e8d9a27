#include "gui/dialogs/CompactLook.h"

namespace gui {
namespace {

// Smaller paddings and no minimum heights beyond the text's own; the marks of check boxes and radio
// buttons as large as a 13-pixel line allows.
constexpr const char* compactRules =
    "entry, button, spinbutton, combobox, checkbutton, radiobutton, box {"
    " min-height: 0; min-width: 0; padding-top: 0; padding-bottom: 0; }"
    "entry { padding-left: 3px; padding-right: 3px; }"
    "button { padding-left: 4px; padding-right: 4px; }"
    "checkbutton, radiobutton { padding: 0; }"
    "check, radio { min-height: 11px; min-width: 11px; margin: 0 2px 0 0; }";

// The toolkit styles a widget through a member meant for its own widgets; reaching it through a class
// of our own is how a program applies rules to one widget (and not to every program's on the screen).
class CssAccess : public wxWindow {
public:
    static void apply(wxWindow& widget, const char* rules)
    {
        const auto style = static_cast<void (wxWindow::*)(const char*)>(&CssAccess::GTKApplyCssStyle);
        (widget.*style)(rules);
    }
};

} // namespace

void compactLook(wxWindow& widget)
{
#ifdef __WXGTK3__
    if (widget.GetHandle())
        CssAccess::apply(widget, compactRules);
    for (wxWindow* child : widget.GetChildren())
        compactLook(*child);
#else
    (void)widget;
#endif
}

} // namespace gui
