/*
 * Keeps a menu of check items in step with bits of the control's OptionMask. One table ties each
 * item's id to its text and its bit, and building, toggling and refreshing the menu all read it.
 * No copy of the mask is kept here: a change reads it from the control, alters the bits and writes
 * the whole mask back, so bits outside the table survive.
 */
#include "gui/OptionsMenu.h"

#include "host/core/EmbeddedControl.h"

#include <wx/menu.h>

#include <optional>

namespace gui::optionsMenu {
namespace {

struct OptionItem {
    int id;
    const char* text;
    std::uint32_t bit;
};

constexpr OptionItem kItems[] = {
    {keepDates, "&Keep the files' dates", 0x1000},
    {cancelTransfers, "&Cancel button for transfers", 0x2000},
    {answerForRest, "&Answer once for the rest of a command", 0x4000},
};

const OptionItem* itemOf(int id)
{
    for (const OptionItem& item : kItems) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

std::optional<std::uint32_t> optionMask(host::EmbeddedControl& control)
{
    const host::MemberResult mask = control.call(u"OptionMask", {});
    // A failed call or a value of another type gives no mask, and the callers then change nothing;
    // a 0 in its place would make setBits wipe the other bits.
    if (com::FAILED(mask.hr) || mask.value.vt() != com::VT_I4)
        return std::nullopt;
    return static_cast<std::uint32_t>(mask.value.asLong());
}

void setMask(host::EmbeddedControl& control, std::uint32_t mask)
{
    (void)control.put(u"OptionMask", com::Variant(static_cast<com::LONG>(mask)));
}

} // namespace

wxMenu* make()
{
    auto* menu = new wxMenu; // the menu bar takes it
    for (const OptionItem& item : kItems)
        menu->AppendCheckItem(item.id, item.text);
    return menu;
}

bool handles(int id) { return itemOf(id) != nullptr; }

void toggle(host::EmbeddedControl& control, int id)
{
    const OptionItem* item = itemOf(id);
    const std::optional<std::uint32_t> mask = optionMask(control);
    // XOR flips the one bit: 0x3000 with the item of 0x2000 becomes 0x1000, and a second toggle
    // brings 0x3000 back.
    if (item && mask)
        setMask(control, *mask ^ item->bit);
}

void update(wxMenuBar& bar, host::EmbeddedControl& control, bool idle)
{
    for (const OptionItem& item : kItems)
        bar.Enable(item.id, idle);
    // The control is not asked while it runs a command.
    if (!idle)
        return;
    if (const std::optional<std::uint32_t> mask = optionMask(control)) {
        for (const OptionItem& item : kItems)
            bar.Check(item.id, (*mask & item.bit) != 0);
    }
}

void setBits(host::EmbeddedControl& control, std::uint32_t bits)
{
    if (bits == 0)
        return;
    if (const std::optional<std::uint32_t> mask = optionMask(control))
        setMask(control, *mask | bits);
}

} // namespace gui::optionsMenu
