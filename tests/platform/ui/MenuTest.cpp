/*
 * Builds one small menu tree and checks that items are found by command inside a popup or by
 * position at the top level, that enabling and checking return the earlier flags, and that a
 * copied menu shares no state with its source. Both tests start from the same builder, so its ids
 * and order fix the expected values.
 */
#include "platform/ui/Menu.h"

#include <gtest/gtest.h>

namespace {

ui::Menu treeMenu()
{
    ui::Menu newMenu;
    newMenu.appendCommand(u"&File...", 32776).appendCommand(u"&Directory...", 32777).appendCommand(u"&Link...", 32778);
    ui::Menu menu;
    menu.appendPopup(u"&New", std::move(newMenu)).appendSeparator().appendCommand(u"&Delete", 32775);
    return menu;
}

TEST(Menu, EnablesAndChecksByCommandInsidePopupsAndByPosition)
{
    ui::Menu menu = treeMenu();
    EXPECT_EQ(menu.enableItem(32778, ui::MF_BYCOMMAND | ui::MF_GRAYED), ui::MF_ENABLED);
    EXPECT_EQ(menu.enableItem(0, ui::MF_BYPOSITION | ui::MF_GRAYED | ui::MF_DISABLED), ui::MF_ENABLED);
    EXPECT_EQ(menu.checkItem(32775, ui::MF_CHECKED), ui::MF_UNCHECKED);
    EXPECT_EQ(menu.state(32778, ui::MF_BYCOMMAND), ui::MF_GRAYED);
    EXPECT_EQ(menu.state(0, ui::MF_BYPOSITION), ui::MF_GRAYED | ui::MF_DISABLED | ui::MF_POPUP);
    EXPECT_EQ(menu.enableItem(32775, ui::MF_ENABLED), ui::MF_ENABLED);
    // Position 1 is the separator, but no item has command 1, so a lookup by command must not fall
    // back to positions.
    EXPECT_EQ(menu.enableItem(1, ui::MF_BYCOMMAND), ui::menuItemNotFound);
    EXPECT_EQ(menu.describe(), u"&New grayed disabled\n"
                               u"  &File... (32776)\n"
                               u"  &Directory... (32777)\n"
                               u"  &Link... (32778) grayed\n"
                               u"----\n"
                               u"&Delete (32775) checked\n");
}

TEST(Menu, CopiesAreIndependent)
{
    const ui::Menu original = treeMenu();
    ui::Menu copy = original;
    // This item sits inside the popup, so a copy that shared its submenu would change the original
    // too.
    copy.enableItem(32776, ui::MF_GRAYED);
    EXPECT_EQ(original.state(32776, ui::MF_BYCOMMAND), ui::MF_ENABLED);
    EXPECT_EQ(copy.state(32776, ui::MF_BYCOMMAND), ui::MF_GRAYED);
}

} // namespace
