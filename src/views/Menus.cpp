/*
 * Builds the context menus of the tree and the list in code, selected by resource id. Each is a
 * bar holding a single popup, so callers take subMenu(0) to get the menu to show. The "New"
 * submenu is shared by both, built afresh for each.
 */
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
    // "New" must stay first: the tree greys it by position 0.
    popup.appendPopup(u"&New", newSubmenu()).appendCommand(u"&Delete", menuCommands::kDelete);
    ui::Menu bar;
    bar.appendPopup(u"Tree", std::move(popup));
    return bar;
}

ui::Menu listMenu()
{
    ui::Menu view;
    view.appendCommand(u"Lar&ge Icons", menuCommands::kViewLargeIcons)
        .appendCommand(u"S&mall Icons", menuCommands::kViewSmallIcons)
        .appendCommand(u"&List", menuCommands::kViewList)
        .appendCommand(u"&Details", menuCommands::kViewDetails);
    ui::Menu popup;
    // Separators count as positions: "View" is 0, the separator 1 and "New" 2, which
    // kListNewPopupPosition must match. Inserting anything above "New" means changing that
    // constant.
    popup.appendPopup(u"&View", std::move(view))
        .appendSeparator()
        .appendPopup(u"&New", newSubmenu())
        .appendSeparator()
        .appendCommand(u"&Open", menuCommands::kOpen)
        .appendCommand(u"Copy Item File to PC...", menuCommands::kCopyItemFileToPc)
        .appendCommand(u"Copy Item File from PC...", menuCommands::kCopyItemFileFromPc)
        .appendCommand(u"&Copy from Phone...", menuCommands::kCopyFromPhone)
        .appendCommand(u"&Delete", menuCommands::kDelete)
        .appendSeparator()
        .appendCommand(u"&Properties...", menuCommands::kProperties);
    ui::Menu bar;
    bar.appendPopup(u"List", std::move(popup));
    return bar;
}

} // namespace

ui::Menu loadMenu(ui::UINT resourceId)
{
    switch (resourceId) {
    case kListMenuResource: return listMenu();
    case kTreeMenuResource: return treeMenu();
    default: return {};
    }
}

} // namespace views
