#include "views/Menus.h"

namespace views {
namespace {

ui::Menu newSubmenu()
{
    ui::Menu menu;
    menu.appendCommand(u"&File...", menuCommands::kNewFile)
        .appendCommand(u"&Directory...", menuCommands::kNewDirectory)
        .appendCommand(u"&Link...", menuCommands::kNewLink);
    return menu;
}

ui::Menu treeMenu()
{
    ui::Menu popup;
    popup.appendPopup(u"&New", newSubmenu()).appendCommand(u"&Delete", menuCommands::kDelete);
    ui::Menu bar;
    bar.appendPopup(u"Tree", std::move(popup));
    return bar;
}

} // namespace

ui::Menu loadMenu(ui::UINT resourceId)
{
    switch (resourceId) {
    case kTreeMenuResource: return treeMenu();
    default: return {};
    }
}

} // namespace views
