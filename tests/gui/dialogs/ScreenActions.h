#pragma once

#include "gui/dialogs/Toolkit.h"

#include <wx/datetime.h>
#include <wx/window.h>

#include <stdexcept>
#include <string>

namespace gui::testing {

// The widget that shows control `id` of the dialog window; throws when there is none or it is another
// kind of widget.
wxWindow& controlWidget(wxWindow& dialog, int id);
template <class Widget>
Widget& widgetOf(wxWindow& dialog, int id)
{
    auto* widget = dynamic_cast<Widget*>(&controlWidget(dialog, id));
    if (!widget)
        throw std::runtime_error("control " + std::to_string(id) + " is not the kind of widget expected");
    return *widget;
}
// The descendant of `window` of that name; throws when there is none.
wxWindow& namedWidget(wxWindow& window, const wxString& name);

// What a person does, through the toolkit's own events. Each throws when a person could not do it: the
// widget hidden or disabled.
//
// Selects the edit's whole text and types `text` over it, one character at a time.
void typeInto(wxWindow& dialog, int id, const wxString& text);
// A push button, a check box or a radio button.
void click(wxWindow& widget);
void click(wxWindow& dialog, int id);
void pickDate(wxWindow& dialog, int id, const wxDateTime& date);
// Types the time of day into a time picker's field.
void pickTime(wxWindow& dialog, int id, const wxDateTime& time);
void chooseTab(wxWindow& sheet, int index);
void pressEscape(wxWindow& window);

// Saves what the window shows now as screenshots/<name>.png under the build folder.
void saveScreenshot(wxWindow& window, const std::string& name);

} // namespace gui::testing
