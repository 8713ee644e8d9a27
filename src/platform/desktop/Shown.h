#pragma once

#include "platform/com/DropTarget.h"
#include "platform/desktop/FileChooserRequest.h"
#include "platform/desktop/ShellExecuteRequest.h"
#include "platform/win/Types.h"

#include <string>
#include <vector>

namespace ui {
class Dialog;
class PropertySheet;
}

namespace desktop {

using com::UINT;

// What a person saw, in order: each message box, menu and modal dialog with the answer it got, each
// modeless window as it appeared, changed and went, and the wait cursor coming and going.
struct Shown {
    enum class Kind {
        messageBox,
        menu,
        dialog,
        propertySheet,
        windowCreated,
        windowChanged,
        windowDestroyed,
        cursor,
        shellExecute,
        fileChooser,
        beep,
        dragDrop,
    };

    Kind kind = Kind::messageBox;
    std::u16string caption; // of the box, the dialog or the window; a property sheet's title
    // A message box's text, the menu's description, a dialog's or new window's controls (one line each),
    // a property sheet's pages with their controls, a window's change, the cursor's name, or what was asked
    // of the shell or the file chooser.
    std::u16string text;
    UINT flags = 0; // of the box, the property sheet or the file chooser; a beep's type
    // The button, the command chosen (0: dismissed), the dialog's or sheet's end, or the shell's answer; for a file
    // chooser IDOK or IDCANCEL.
    int result = 0;
    int dialogId = 0; // the template of a dialog or window
    std::vector<std::u16string> chosen = {}; // the paths a file chooser answered

    // One stable line, e.g. `message box "HARL KIV Explorer" error OK: <text> -> OK`, followed for dialogs,
    // new windows and menus by their lines.
    std::u16string describe() const;
};

// The stable names and descriptions that the desktops' records and failure texts are made of.

// "OK", "Cancel", "Yes", "No", else the number.
std::u16string resultName(int result);
// The text in double quotes.
std::u16string quoted(const std::u16string& text);
// `dialog 134 "Create Directory"`, `property sheet "Properties"`.
std::u16string dialogName(const ui::Dialog& dialog);
std::u16string sheetName(const ui::PropertySheet& sheet);
// `at 10,20 300x120`: the window's place.
std::u16string placement(const ui::Dialog& window);
// "wait", "arrow", "size west-east", "other" or "none".
std::u16string cursorName(win::HCURSOR cursor);
// "copy move", "none".
std::u16string dropEffectName(com::DROPEFFECT effect);
// What was asked of the shell or of a file chooser, as Shown::text holds it; the chooser's kind, "save"
// or "open", as Shown::caption holds it.
std::u16string describeShellRequest(const ShellExecuteRequest& request);
std::u16string describeChooserRequest(const FileChooserRequest& request);
std::u16string chooserKind(const FileChooserRequest& request);

} // namespace desktop
