#pragma once

#include <cstdint>

class wxMenu;
class wxMenuBar;

namespace host {
class EmbeddedControl;
}

namespace gui {

// The window's Options menu: a check item for each of the control's OptionMask bits that the window
// offers a person (keep the files' dates, a Cancel button for transfers, one answer for the rest of a
// command), showing the control's mask and changing it.
namespace optionsMenu {

// The menu's ids, inside the window's own range (see Commands.h).
inline constexpr int keepDates = 30110;
inline constexpr int cancelTransfers = 30111;
inline constexpr int answerForRest = 30112;

// The menu, for the menu bar (which takes it).
wxMenu* make();
bool handles(int id);
// Turns the bit of the item `id` over on the control.
void toggle(host::EmbeddedControl& control, int id);
// The items checked as the control's mask says, and enabled when the window is idle.
void update(wxMenuBar& bar, host::EmbeddedControl& control, bool idle);
// Sets `bits` (the command line's --keep-dates, --cancel, --answer-for-rest) on the control, keeping the
// bits it has.
void setBits(host::EmbeddedControl& control, std::uint32_t bits);

} // namespace optionsMenu
} // namespace gui
