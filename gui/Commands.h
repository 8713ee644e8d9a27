#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace gui {

// The commands of the control that the window's menus offer: the menu text, the automation member it
// calls, and the bit of AllowedOperations that enables it (0: enabled whenever the phone is there).
struct Command {
    int id;
    const char* menuText; // with its mnemonic and, after a tab, its shortcut
    const char16_t* member;
    std::uint32_t allowedBit;
};

// The phone's commands, in menu order (0 in `id` marks a separator).
std::span<const Command> phoneCommands();
// The four views of the list, in the order of GetListState's numbers' menu (large, small, list, details).
std::span<const Command> viewCommands();

// Which of the four view commands the list shows, from GetListState (0 large icons, 1 details, 2 small
// icons, 3 list); -1 for another value.
int viewCommandIndex(long listState);

// The window's own menu ids, far above the control's popup commands, so that a command chosen in one of
// the control's popup menus never reaches the window's handler as one of its own.
namespace commandIds {
inline constexpr int openHostFolder = 30100;
inline constexpr int quit = 30101;
inline constexpr int offlineBeforeChanges = 30102;
inline constexpr int copy = 30103;
inline constexpr int paste = 30104;
inline constexpr int first = 30200;
inline constexpr int last = first + 99;
}

} // namespace gui
