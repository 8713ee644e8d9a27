/*
 * Keeps a menu as a tree in memory: a popup item owns a whole Menu, so copying, searching and
 * describing recurse. The append methods return the menu itself, so calls can be chained. State
 * changes and queries go through find, whose result points into the item vector and holds only
 * until that vector changes.
 */
#include "platform/ui/Menu.h"

namespace ui {

Menu::Menu(const Menu& other)
{
    *this = other;
}

Menu& Menu::operator=(const Menu& other)
{
    if (this == &other)
        return *this;
    // Built apart and moved in at the end: a failed allocation leaves this menu as it was, and
    // `other` may even be one of this menu's own popups.
    std::vector<Item> copy;
    copy.reserve(other.items_.size());
    for (const Item& item : other.items_) {
        Item duplicate{item.text, item.command, item.state, item.separator, nullptr};
        // Goes through the copy constructor, which comes back here for the next level.
        if (item.popup)
            duplicate.popup = std::make_unique<Menu>(*item.popup);
        copy.push_back(std::move(duplicate));
    }
    items_ = std::move(copy);
    return *this;
}

Menu& Menu::appendCommand(std::u16string text, UINT command)
{
    items_.push_back(Item{std::move(text), command, MF_ENABLED, false, nullptr});
    return *this;
}

Menu& Menu::appendSeparator()
{
    items_.push_back(Item{{}, 0, MF_ENABLED, true, nullptr});
    return *this;
}

Menu& Menu::appendPopup(std::u16string text, Menu popup)
{
    items_.push_back(Item{std::move(text), 0, MF_ENABLED, false, std::make_unique<Menu>(std::move(popup))});
    return *this;
}

Menu* Menu::subMenu(std::size_t position)
{
    return position < items_.size() ? items_[position].popup.get() : nullptr;
}

const Menu* Menu::subMenu(std::size_t position) const
{
    return position < items_.size() ? items_[position].popup.get() : nullptr;
}

Menu::Item* Menu::find(UINT item, UINT flags)
{
    // A position counts only this menu's own items, and may name a separator or a popup.
    if (flags & MF_BYPOSITION)
        return item < items_.size() ? &items_[item] : nullptr;
    for (Item& candidate : items_) {
        // Separators and popups carry command 0; without these tests a search for 0 would stop at
        // them.
        if (!candidate.popup && !candidate.separator && candidate.command == item)
            return &candidate;
        // Searched in its place, so a match inside an earlier popup wins over a later item of this
        // menu.
        if (candidate.popup) {
            if (Item* found = candidate.popup->find(item, flags))
                return found;
        }
    }
    return nullptr;
}

const Menu::Item* Menu::findCommand(UINT command) const
{
    return const_cast<Menu*>(this)->find(command, MF_BYCOMMAND);
}

UINT Menu::enableItem(UINT item, UINT flags)
{
    Item* found = find(item, flags);
    if (!found)
        return menuItemNotFound;
    const UINT previous = found->state & (MF_GRAYED | MF_DISABLED);
    // Replaces both bits and keeps the rest: state 0x9 (checked, grayed) with MF_DISABLED becomes
    // 0xA, and 0x1 is returned.
    found->state = (found->state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT Menu::checkItem(UINT item, UINT flags)
{
    Item* found = find(item, flags);
    if (!found)
        return menuItemNotFound;
    const UINT previous = found->state & MF_CHECKED;
    found->state = (found->state & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

UINT Menu::state(UINT item, UINT flags) const
{
    const Item* found = const_cast<Menu*>(this)->find(item, flags);
    if (!found)
        return menuItemNotFound;
    // The kind of item isn't stored in its state, so its bit is added here: a checked popup gives
    // 0x18.
    return found->state | (found->popup ? MF_POPUP : 0) | (found->separator ? MF_SEPARATOR : 0);
}

std::u16string Menu::describe() const
{
    std::u16string out;
    describe(out, 0);
    return out;
}

void Menu::describe(std::u16string& out, int depth) const
{
    for (const Item& item : items_) {
        out.append(static_cast<std::size_t>(depth) * 2, u' ');
        if (item.separator) {
            out += u"----\n";
            continue;
        }
        out += item.text;
        if (!item.popup) {
            out += u" (";
            for (char c : std::to_string(item.command))
                out += static_cast<char16_t>(c);
            out += u')';
        }
        if (item.state & MF_GRAYED)
            out += u" grayed";
        if (item.state & MF_DISABLED)
            out += u" disabled";
        if (item.state & MF_CHECKED)
            out += u" checked";
        out += u'\n';
        // The popup's own line has ended by now, so its items follow below, two spaces deeper.
        if (item.popup)
            item.popup->describe(out, depth + 1);
    }
}

bool isSelectable(const Menu::Item& item)
{
    return !item.separator && !item.popup && (item.state & (MF_GRAYED | MF_DISABLED)) == 0;
}

} // namespace ui
