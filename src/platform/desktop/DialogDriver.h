#pragma once

#include "platform/desktop/DialogAction.h"
#include "platform/desktop/SheetAction.h"
#include "platform/com/Types.h"
#include "platform/ui/Menu.h"

#include <string>
#include <string_view>

namespace ui {
class Dialog;
class PropertySheet;
}

namespace desktop {

using com::UINT;

// What a desktop does in a person's place: the actions in a modal dialog or property sheet, the choice
// of a menu entry, the answer that changes nothing.

// Does one action in a running dialog: what went wrong (naming the control), or empty when it was done.
std::u16string perform(ui::Dialog& dialog, const DialogAction& action);
// Does one step in a running property sheet, as above.
std::u16string perform(ui::PropertySheet& sheet, const SheetAction& step);
// Ends a dialog that is still open as its Cancel command would, else with EndDialog(IDCANCEL).
void cancelDialog(ui::Dialog& dialog);

// A label as a person reads it: without the ampersands that mark mnemonics ("&&" is a plain "&").
std::u16string withoutMnemonics(std::u16string_view text);

// The button that changes nothing among those a message box offers: Cancel, else No, else OK.
int harmlessResult(UINT flags);

// The command of the entry reached by texts separated by "/" ("&New/&Directory..."), or 0; `reached` is
// the entry found, if any (a grayed popup on the way is reached, and answers 0). With `ignoreMnemonics`
// the texts match with or without their ampersands.
UINT commandAt(const ui::Menu& menu, std::u16string_view path, const ui::Menu::Item** reached,
    bool ignoreMnemonics = false);
// The command's entry, searching popups depth first; `reachable` tells whether a person could get to it
// (no grayed or disabled popup on the way).
const ui::Menu::Item* commandEntry(const ui::Menu& menu, UINT command, bool& reachable);

} // namespace desktop
