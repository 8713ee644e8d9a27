/*
 * Checks what a click on a column header does to the rows and to the directory record behind them.
 * Selecting a directory in the tree fills the list, a click sorts the rows by that column, and
 * notification 8 then makes the record's entries take the same order. When the directory is shown
 * again its rows come from those entries, so the sort persists. A column remembers its direction
 * between clicks, and Modified and Status Change share one, so the number of earlier clicks
 * matters.
 */
#include "ListFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace views;
using Texts = std::vector<std::u16string>;
using Codes = std::vector<win::UINT>;

class ListSort : public test::ListFixture {
protected:
    // The extended layout is needed because some tests click Mode, Links, Accessed and Status
    // Change, which the short layout lacks.
    ListSort() { listCtrl.setupColumns(true); }

    void show(const CDirContents& directory) { treeCtrl.SelectItem(directory.treeItem()); }

    CDirContents& d = addDirectory(u"d");
};

TEST_F(ListSort, SizeSortsAscendingThenDescendingThenAscending)
{
    add(d, CDirItem(kFile, u"b", u"d/b", {}, 0, 30));
    add(d, CDirItem(kFile, u"a", u"d/a", {}, 0, 10));
    // An unknown size counts as -1.
    add(d, CDirItem(kFile, u"c", u"d/c", {}, 0, kUnknownValue));
    add(d, CDirItem(kFile, u"e", u"d/e", {}, 0, 20));
    show(d);

    clickHeader(listColumns::kSize);
    EXPECT_EQ(rowNames(), (Texts{u"c", u"a", u"e", u"b"}));
    clickHeader(listColumns::kSize);
    EXPECT_EQ(rowNames(), (Texts{u"b", u"e", u"a", u"c"}));
    clickHeader(listColumns::kSize);
    EXPECT_EQ(rowNames(), (Texts{u"c", u"a", u"e", u"b"}));
    EXPECT_EQ(listCodes(), (Codes{8, 8, 8}));
}

TEST_F(ListSort, ModifiedAndStatusChangeShareOneDirectionAndBothSortByTimeA)
{
    // Time C, which the extended layout shows as Modified, runs against time A.
    add(d, CDirItem(kFile, u"b", u"d/b", {}, PhoneStat{0, 0, 1, 0, 100, 300}));
    add(d, CDirItem(kFile, u"a", u"d/a", {}, PhoneStat{0, 0, 1, 0, 300, 100}));
    add(d, CDirItem(kFile, u"c", u"d/c", {}, PhoneStat{0, 0, 1, 0, 200, 200}));
    show(d);

    clickHeader(listColumns::kModified);
    EXPECT_EQ(rowNames(), (Texts{u"a", u"c", u"b"}));
    // Another column in between leaves their direction alone.
    clickHeader(listColumns::kSize);
    // This is the second click on the shared direction, hence descending by time A: 300, 200, 100.
    // The Size click in between found equal sizes and left the rows as they were.
    clickHeader(listColumns::kStatusChange);
    EXPECT_EQ(rowNames(), (Texts{u"b", u"c", u"a"}));
    clickHeader(listColumns::kModified);
    EXPECT_EQ(rowNames(), (Texts{u"a", u"c", u"b"}));
}

TEST_F(ListSort, ByNameDifferentTypesGoInTheOrderOfTheirTypes)
{
    add(d, CDirItem(kFile, u"b.txt", u"d/b.txt", {}, 0, 0));
    add(d, CDirItem(kDirectory, u"Zeta", u"d/Zeta", {}, 0, 0));
    add(d, CDirItem(kLink, u"m", u"d/m", {}, 0, 0));
    add(d, CDirItem(kItemFile, u"k.dat", u"d/k.dat", {}, 0, 0));
    add(d, CDirItem(kFile, u"A.txt", u"d/A.txt", {}, 0, 0));
    add(d, CDirItem(kDirectory, u"alpha", u"d/alpha", {}, 0, 0));
    add(d, CDirItem(kLink, u"\u00C9t\u00E9", u"d/ete", {}, 0, 0));
    add(d, CDirItem(kLink, u"\u00E9ta", u"d/eta", {}, 0, 0));
    show(d);

    // Names compare without case, Latin-1 letters included: "Été" and "éta" differ only from the second
    // letter on.
    const Texts ascending{u"A.txt", u"b.txt", u"alpha", u"Zeta", u"m", u"\u00E9ta", u"\u00C9t\u00E9", u"k.dat"};
    clickHeader(listColumns::kName);
    EXPECT_EQ(rowNames(), ascending);
    clickHeader(listColumns::kName);
    // Descending turns the order of the types around too, not just the names within a type, so the
    // whole list is mirrored.
    EXPECT_EQ(rowNames(), Texts(ascending.rbegin(), ascending.rend()));
    clickHeader(listColumns::kName);
    EXPECT_EQ(rowNames(), ascending);

    // Type has a direction of its own: this is its first click, so it sorts ascending despite
    // three clicks on Name.
    clickHeader(listColumns::kType);
    EXPECT_EQ(rowNames(), ascending) << "by type, equal types keep their order";
}

TEST_F(ListSort, TheOtherColumnsInAscendingOrder)
{
    // The octal modes 0644, 0755 and 0100 are 420, 493 and 64, which gives r, p, q. The fourth
    // number of each PhoneStat is the accessed time: 50, 10 and 30.
    add(d, CDirItem(kFile, u"p", u"d/p", {0x7F, 0, 2}, PhoneStat{0644, 0, 2, 50, 0, 0}));
    add(d, CDirItem(kFile, u"q", u"d/q", {0xFF, 1, 0}, PhoneStat{0755, 0, kUnknownValue, 10, 0, 0}));
    add(d, CDirItem(kFile, u"r", u"d/r", {0x1F, 1, 0}, PhoneStat{0100, 0, 1, 30, 0, 0}));
    show(d);

    const struct {
        int column;
        Texts order;
    } cases[] = {
        {listColumns::kAttributes, {u"r", u"p", u"q"}}, // "*AC" < "PPT" < "UAC"
        {listColumns::kMode, {u"r", u"p", u"q"}},
        {listColumns::kLinks, {u"q", u"r", u"p"}}, // unknown: -1
        {listColumns::kAccessed, {u"q", u"r", u"p"}},
    };
    for (const auto& c : cases) {
        clickHeader(c.column);
        EXPECT_EQ(rowNames(), c.order) << "column " << c.column;
    }
}

TEST_F(ListSort, AClickBesideTheColumnsOnlyTellsTheControl)
{
    add(d, CDirItem(kFile, u"b", u"d/b", {}, 0, 2));
    add(d, CDirItem(kFile, u"a", u"d/a", {}, 0, 1));
    show(d);

    // The nine columns are 870 wide together, so x = 950 lies past the last one. Notification 8
    // still arrives, but nothing is sorted and no direction is used up, so the Size click below is
    // ascending.
    send(win::WM_LBUTTONDOWN, win::MK_LBUTTON, {950, 5});
    EXPECT_EQ(rowNames(), (Texts{u"b", u"a"}));
    EXPECT_EQ(listCodes(), (Codes{8}));
    clickHeader(listColumns::kSize);
    EXPECT_EQ(rowNames(), (Texts{u"a", u"b"}));
}

// The control answers notification 8 by giving the directory record the rows' order.
TEST_F(ListSort, TheOrderSurvivesALaterPopulateWithDeletedRecordsBehind)
{
    add(d, CDirItem(kFile, u"gone", u"d/gone", {}, 0, 0)).markDeleted();
    add(d, CDirItem(kFile, u"b", u"d/b", {}, 0, 2));
    add(d, CDirItem(kFile, u"c", u"d/c", {}, 0, 3));
    add(d, CDirItem(kFile, u"a", u"d/a", {}, 0, 1));
    CDirContents& other = addDirectory(u"other");
    show(d);

    clickHeader(listColumns::kSize);
    clickHeader(listColumns::kSize);
    Texts recordOrder;
    for (const auto& entry : d.entries())
        recordOrder.push_back(entry->name);
    // The second click gives sizes 3, 2, 1; the deleted record has no row and goes behind the
    // listed ones.
    EXPECT_EQ(recordOrder, (Texts{u"c", u"b", u"a", u"gone"}));

    show(other);
    show(d);
    EXPECT_EQ(rowNames(), (Texts{u"c", u"b", u"a"}));
}

// Rows go and come between sorts: equal sizes keep their row order both ways, the record's entries follow
// the rows with the deleted one behind, and nothing is lost or doubled.
TEST_F(ListSort, RowsRemovedAndAddedBeforeSortsKeepEveryRecordOnce)
{
    add(d, CDirItem(kFile, u"a", u"d/a", {}, 0, 3));
    add(d, CDirItem(kFile, u"b", u"d/b", {}, 0, 1));
    add(d, CDirItem(kFile, u"c", u"d/c", {}, 0, 2));
    add(d, CDirItem(kFile, u"e", u"d/e", {}, 0, 4));
    add(d, CDirItem(kFile, u"g", u"d/g", {}, 0, 2));
    CDirContents& other = addDirectory(u"other");
    show(d);
    ASSERT_TRUE(listCtrl.removeRow(listCtrl.findRowByPath(u"d/b")));
    // The new file has size 0 and joins at the end, so sorting by size moves it to the front. The
    // removed b keeps its record, which leaves six entries for five rows.
    listCtrl.addOrUpdateFileRow(u"d/f", {}, 0, 0, false);
    ASSERT_EQ(rowNames(), (Texts{u"a", u"c", u"e", u"g", u"f"}));

    const auto recordNames = [&] {
        Texts names;
        for (const auto& entry : d.entries())
            names.push_back(entry->name);
        return names;
    };
    clickHeader(listColumns::kSize);
    EXPECT_EQ(rowNames(), (Texts{u"f", u"c", u"g", u"a", u"e"}));
    EXPECT_EQ(recordNames(), (Texts{u"f", u"c", u"g", u"a", u"e", u"b"}));
    clickHeader(listColumns::kSize);
    // Both c and g have size 2 and stay in that order, so descending is not the ascending order
    // read backwards, which would put g first.
    EXPECT_EQ(rowNames(), (Texts{u"e", u"a", u"c", u"g", u"f"})) << "equal sizes keep their order";
    EXPECT_EQ(recordNames(), (Texts{u"e", u"a", u"c", u"g", u"f", u"b"}));

    show(other);
    show(d);
    EXPECT_EQ(rowNames(), (Texts{u"e", u"a", u"c", u"g", u"f"}));
}

} // namespace
