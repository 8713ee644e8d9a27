/*
 * Checks the directory tree together with the list and the records behind both. SetUp puts a small
 * directory tree on the emulated phone and has the tree control read it; the tests then press,
 * select, add, remove and reset through the host. Selecting an item notifies the host, which fills
 * the list, so many tests select a directory first to get rows. What is checked is that tree
 * items, list rows and records still agree after a change.
 */
#include "TreeFixture.h"

#include "platform/ui/MessageBox.h"
#include "views/Menus.h"

namespace views::test {
namespace {

class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Parents are made before their children. A failed ASSERT leaves SetUp, and gtest then
        // skips the test body, so no test runs on a half-built tree.
        auto& fs = host.phone.fileSystem();
        ASSERT_EQ(fs.makeDirectory(u"abc"), emulator::FsError::None);
        ASSERT_EQ(fs.makeDirectory(u"abc/sub"), emulator::FsError::None);
        ASSERT_EQ(fs.makeDirectory(u"abc/sub/deep"), emulator::FsError::None);
        ASSERT_EQ(fs.writeFile(u"abc/x.bin", false, 0x000100FF, {1, 2}), emulator::FsError::None);
        ASSERT_EQ(fs.makeDirectory(u"zed"), emulator::FsError::None);
        root = tree().InsertItem(u"/", images::kDirectory, images::kOpenDirectory);
        // The empty path is the phone's root. The fill reaches down to abc/sub/deep, while
        // expanding the root shows just its children: row 0 is the root, row 1 "abc", row 2 "zed".
        ASSERT_TRUE(tree().fillDirectory(u"", root));
        tree().Expand(root, ui::TVE_EXPAND);
    }

    CKIVTreeCtrl& tree() { return host.tree(); }

    // A right press on the row of `item` (rows are in visible order from the top).
    void rightClickRow(int row)
    {
        // SendMessage returns after the press is handled, menu included, so results can be checked
        // at once. The point lies 2 pixels below the row's top edge, which holds while the tree is
        // not scrolled.
        win::SendMessageW(tree().hwnd(), win::WM_RBUTTONDOWN, win::MK_RBUTTON,
                          win::MAKELPARAM(10, static_cast<win::WORD>(row * ui::TreeCtrl::itemHeight + 2)));
    }

    TreeHost host;
    ui::HTREEITEM root = nullptr;
};

TEST_F(TreeViewTest, ContextMenuSelectsTheItemUnderThePressAndSendsTheChosenCommand)
{
    tree().setWriteAllowed(true);
    tree().setPhoneReady(true);
    tree().setLinksSupported(true);
    // Each code is the entry's menu id less 32774: Delete has id 32775 and sends 1, Link has 32778
    // and sends 4.
    const std::pair<const char16_t*, win::UINT> entries[] = {
        {u"&Delete", 1}, {u"&New/&File...", 2}, {u"&New/&Directory...", 3}, {u"&New/&Link...", 4}};
    for (const auto& [entry, code] : entries)
        host.scripted().chooseMenuEntry(entry);
    // The answers are used up in order, one per menu. The fifth press meets the dismissal, so five
    // menus give four commands.
    host.scripted().dismissMenu();
    for (int i = 0; i < 5; ++i)
        rightClickRow(1); // the row of "abc"
    EXPECT_EQ(tree().GetSelectedItem(), tree().findItemByPath(u"abc"));
    EXPECT_EQ(host.treeCommands, (std::vector<win::UINT>{1, 2, 3, 4}));
    EXPECT_EQ(host.scripted().shown().front().text, u"&New\n"
                                                    u"  &File... (32776)\n"
                                                    u"  &Directory... (32777)\n"
                                                    u"  &Link... (32778)\n"
                                                    u"&Delete (32775)\n");
}

TEST_F(TreeViewTest, ContextMenuStatesFollowSelectionWritesReadinessAndLinks)
{
    struct Case {
        bool select, write, ready, links;
        const char16_t* menu;
    };
    // Without link support just Link is grayed, and without a selection just Delete. Without write
    // permission or a ready phone everything is grayed, the submenu's entries too.
    const Case cases[] = {
        {true, true, true, false,
         u"&New\n  &File... (32776)\n  &Directory... (32777)\n  &Link... (32778) grayed\n&Delete (32775)\n"},
        {false, true, true, true,
         u"&New\n  &File... (32776)\n  &Directory... (32777)\n  &Link... (32778)\n&Delete (32775) grayed\n"},
        {true, false, true, true,
         u"&New grayed\n  &File... (32776) grayed\n  &Directory... (32777) grayed\n  &Link... (32778) grayed\n"
         u"&Delete (32775) grayed\n"},
        {true, true, false, true,
         u"&New grayed\n  &File... (32776) grayed\n  &Directory... (32777) grayed\n  &Link... (32778) grayed\n"
         u"&Delete (32775) grayed\n"},
    };
    for (const Case& c : cases) {
        // All four states are set for each case, so none carries over from the case before.
        tree().SelectItem(c.select ? root : nullptr);
        tree().setWriteAllowed(c.write);
        tree().setPhoneReady(c.ready);
        tree().setLinksSupported(c.links);
        EXPECT_EQ(tree().contextMenu().describe(), c.menu);
    }
}

TEST_F(TreeViewTest, FindsRecordsByTrimmedPath)
{
    // Slashes and backslashes are dropped at both ends before the paths are compared, so "/"
    // becomes the root's empty path.
    EXPECT_EQ(tree().findItemByPath(u"/abc/"), tree().findItemByPath(u"abc"));
    ASSERT_NE(tree().recordByPath(u"\\abc/sub/"), nullptr);
    EXPECT_EQ(tree().recordByPath(u"\\abc/sub/")->path(), u"abc/sub");
    EXPECT_EQ(tree().recordByPath(u"abc\\sub"), nullptr); // only the ends are trimmed
    EXPECT_EQ(tree().findItemByPath(u"ABC"), nullptr); // case counts
    EXPECT_EQ(tree().findItemByPath(u"/"), root);       // the empty root's path is ""
}

TEST_F(TreeViewTest, AddDirectoryInsertsSortedAddsItsEntryAndSelectsIt)
{
    tree().addDirectory(u"abc/mid");
    const ui::HTREEITEM abc = tree().findItemByPath(u"abc");
    const ui::HTREEITEM added = tree().findItemByPath(u"abc/mid");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(tree().GetChildItem(abc), added); // "mid" sorts before "sub"
    // The selection notice has filled the list from the new directory, which has no entries yet;
    // hence the empty rows below.
    EXPECT_EQ(tree().GetSelectedItem(), added);
    EXPECT_EQ(win::GetFocus(), tree().hwnd());
    // The entry goes to the end of the parent's entries, although the tree item is placed by name.
    EXPECT_EQ(tree().recordByPath(u"abc")->entries().back()->path, u"abc/mid");
    EXPECT_TRUE(host.list().rowRecords().empty());

    tree().addDirectory(u"nowhere/new"); // no parent item: nothing happens
    EXPECT_EQ(tree().findItemByPath(u"nowhere/new"), nullptr);
}

TEST_F(TreeViewTest, RemoveDirectoryTakesItsRowEntrySubtreeAndRecords)
{
    // Selecting "abc" fills the list with its entries; the row of "sub" comes first, ahead of
    // x.bin.
    tree().SelectItem(tree().findItemByPath(u"abc"));
    ASSERT_EQ(host.list().findDirectoryRow(u"abc/sub"), 0);
    const std::size_t records = host.records().count();
    // Kept as an address to compare with; it must not be dereferenced once the directory is
    // removed.
    const CDirItem* subEntry = host.list().recordAt(0);
    tree().removeDirectory(u"abc/sub");
    EXPECT_EQ(host.list().findDirectoryRow(u"abc/sub"), -1);
    EXPECT_EQ(host.records().count(), records - 2); // sub and sub/deep
    EXPECT_EQ(tree().findItemByPath(u"abc/sub/deep"), nullptr);
    const auto& entries = tree().recordByPath(u"abc")->entries();
    EXPECT_TRUE(std::none_of(entries.begin(), entries.end(), [&](const auto& e) { return e.get() == subEntry; }));
}

// The records of a removed branch go together: the others stay, in their creation order.
TEST_F(TreeViewTest, RemovingABranchKeepsTheOtherRecordsInTheirOrder)
{
    // Directories inside and outside the branch alternate, so the records to be removed lie
    // scattered among those that stay. "w1" comes before "w1/w11" because a directory without a
    // parent item is not added.
    for (const char16_t* path : {u"abc/sub/w1", u"zed/z1", u"abc/sub/w2", u"abc/sub/w1/w11", u"zed/z2"})
        tree().addDirectory(path);
    const auto paths = [&] {
        std::vector<std::u16string> all;
        for (const auto& record : host.records().all())
            all.push_back(record->path());
        return all;
    };
    std::vector<std::u16string> kept;
    for (const std::u16string& path : paths()) {
        // With start position 0, rfind tests for a prefix: "abc/sub/w1" matches, "abc" does not
        // and is kept.
        if (path.rfind(u"abc/sub", 0) != 0)
            kept.push_back(path);
    }
    // The five that go are sub, deep, w1, w11 and w2.
    ASSERT_EQ(kept.size() + 5, paths().size());

    tree().removeDirectory(u"abc/sub");
    EXPECT_EQ(paths(), kept);
    for (const char16_t* gone : {u"abc/sub", u"abc/sub/deep", u"abc/sub/w1", u"abc/sub/w1/w11", u"abc/sub/w2"})
        EXPECT_EQ(tree().findItemByPath(gone), nullptr);
    for (const std::u16string& path : kept) {
        const ui::HTREEITEM item = tree().findItemByPath(path);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(tree().recordOf(item)->path(), path);
    }
}

TEST_F(TreeViewTest, RemovingTheSelectedBranchLeavesAValidSelectionAndList)
{
    // The selected item lies two levels below the branch that goes, so the selection has to leave
    // it; it lands on "zed", the next sibling of "abc".
    tree().SelectItem(tree().findItemByPath(u"abc/sub/deep"));
    tree().removeDirectory(u"abc");
    EXPECT_EQ(tree().findItemByPath(u"abc"), nullptr);
    const CDirContents* shown = tree().recordOf(tree().GetSelectedItem());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->path(), u"zed");
    EXPECT_EQ(host.records().find(u"abc/sub"), nullptr);
}

TEST_F(TreeViewTest, TakeListOrderKeepsEveryRecordOnceWithUnlistedOnesBehind)
{
    tree().SelectItem(tree().findItemByPath(u"abc"));
    CDirContents& abc = *tree().recordByPath(u"abc");
    // The entries start as sub, x.bin. A deleted entry gets no row when the list is populated
    // again, so x.bin is the one row; taking the list's order puts it first and sub, having no
    // row, behind it.
    abc.entries()[0]->markDeleted(); // "sub" has no row any more
    host.list().populate(abc);
    ASSERT_EQ(host.list().GetItemCount(), 1);
    tree().takeListOrder();
    ASSERT_EQ(abc.entries().size(), 2u);
    EXPECT_EQ(abc.entries()[0]->name, u"x.bin");
    EXPECT_EQ(abc.entries()[1]->name, u"sub");
}

TEST_F(TreeViewTest, ResetEmptiesTreeRecordsAndListAndSaysSo)
{
    tree().SelectItem(tree().findItemByPath(u"abc"));
    ASSERT_GT(host.list().GetItemCount(), 0);
    tree().reset();
    EXPECT_EQ(tree().GetCount(), 0u);
    EXPECT_EQ(host.records().count(), 0u);
    EXPECT_EQ(host.list().GetItemCount(), 0);
    EXPECT_EQ(host.debugMessages.back(), "Resetting tree ctrl.");
}

} // namespace
} // namespace views::test
