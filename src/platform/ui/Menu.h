#pragma once

#include "platform/com/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

using com::UINT;

// Item flags, as the menu functions take them.
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

// Popup tracking flags.
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

// EnableMenuItem and CheckMenuItem answer this when the item does not exist.
inline constexpr UINT menuItemNotFound = 0xFFFFFFFF;

// A menu: commands, separators and popups, each with its state (grayed, disabled, checked).
class Menu {
public:
    struct Item {
        std::u16string text;
        UINT command = 0; // 0 for separators and popups
        UINT state = MF_ENABLED;
        bool separator = false;
        std::unique_ptr<Menu> popup;
    };

    Menu() = default;
    Menu(const Menu& other);
    Menu& operator=(const Menu& other);
    Menu(Menu&&) noexcept = default;
    Menu& operator=(Menu&&) noexcept = default;

    Menu& appendCommand(std::u16string text, UINT command);
    Menu& appendSeparator();
    Menu& appendPopup(std::u16string text, Menu popup);

    std::size_t count() const { return items_.size(); }
    const Item& item(std::size_t position) const { return items_.at(position); }
    Menu* subMenu(std::size_t position);
    const Menu* subMenu(std::size_t position) const;

    // By command (searching popups too) or, with MF_BYPOSITION, by position. They return the previous
    // state bits, or menuItemNotFound.
    UINT enableItem(UINT item, UINT flags);
    UINT checkItem(UINT item, UINT flags);
    UINT state(UINT item, UINT flags) const;

    // The command item with this id, searching popups depth first; null when there is none.
    const Item* findCommand(UINT command) const;

    // One line per item, indented by depth: the text, the command and the states, for records and tests.
    std::u16string describe() const;

private:
    Item* find(UINT item, UINT flags);
    void describe(std::u16string& out, int depth) const;

    std::vector<Item> items_;
};

bool isSelectable(const Menu::Item& item);

} // namespace ui
