/*
 * Holds the fixed menu tables and maps the list's view state to an entry of the second one.
 */
#include "gui/Commands.h"

namespace gui {
namespace {

// Ids are offsets from commandIds::first and must stay distinct across both tables, up to first +
// 99. This table uses 0 to 11 and kViews starts at 20, so 12 to 19 are free for more entries here.
constexpr Command kPhone[] = {
    {commandIds::first + 0, "&Copy from phone...", u"ReadFile", 0x010},
    {commandIds::first + 1, "&Open", u"OpenSelectedFile", 0x004},
    {0, "", u"", 0},
    {commandIds::first + 2, "&Write file to phone...", u"NewFile", 0x002},
    {commandIds::first + 3, "New &directory...", u"NewDir", 0x001},
    {commandIds::first + 4, "New &link...", u"NewLink", 0x100},
    {commandIds::first + 5, "De&lete\tDel", u"Delete", 0x008},
    {commandIds::first + 6, "P&roperties...", u"Properties", 0x020},
    {0, "", u"", 0},
    {commandIds::first + 7, "Copy &item file to phone...", u"copyItemFileToPhone", 0},
    {commandIds::first + 8, "Copy item file to &PC...", u"copyItemFileToPC", 0},
    {0, "", u"", 0},
    {commandIds::first + 9, "&Up one level\tBack", u"MoveToParent", 0x040},
    {commandIds::first + 10, "R&eload\tF5", u"ReloadUI", 0},
    {commandIds::first + 11, "Re&set phone", u"ResetPhone", 0x080},
};

constexpr Command kViews[] = {
    {commandIds::first + 20, "&Large icons", u"ViewLargeIcons", 0},
    {commandIds::first + 21, "&Small icons", u"ViewSmallIcons", 0},
    {commandIds::first + 22, "&List", u"ViewList", 0},
    {commandIds::first + 23, "&Details", u"ViewDetails", 0},
};

} // namespace

std::span<const Command> phoneCommands() { return kPhone; }

std::span<const Command> viewCommands() { return kViews; }

// The result is an index into kViews, whose order is not that of the states: state 1 (details)
// gives 3 and state 2 (small icons) gives 1. Reordering kViews means changing this switch as well.
int viewCommandIndex(long listState)
{
    switch (listState) {
    case 0: return 0;
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    default: return -1;
    }
}

} // namespace gui
