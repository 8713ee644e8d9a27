#include "ListFixture.h"

#include "phone/PhonePaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace views;
using Texts = std::vector<std::u16string>;

// The rows by path, as the rows themselves say: the first row at the path, or the row count.
int referenceRowAt(const CKIVListCtrl& list, const std::u16string& path)
{
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (const CDirItem* record = list.recordAt(row); record && phone::samePath(record->path, path))
            return row;
    }
    return list.GetItemCount();
}

int referenceDirectoryRow(const CKIVListCtrl& list, const std::u16string& path)
{
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const CDirItem* record = list.recordAt(row);
        if (record && phone::samePath(record->path, path) && record->type == kDirectory && !record->isDeleted())
            return row;
    }
    return -1;
}

// Names that differ only in case, or by a unit at the end, are different entries; the lookups ask the
// shown directory's records and must answer what a walk over the rows answers.
class ListRowLookup : public test::ListFixture {
protected:
    ListRowLookup()
    {
        listCtrl.setupColumns(true);
        for (const char16_t* name : {u"Sub", u"sub", u"sub2", u"SUB"})
            add(nv, CDirItem(kDirectory, name, u"nv/" + std::u16string(name), {}, 0, 0));
        std::uint32_t size = 50;
        for (const char16_t* name : {u"a.bin", u"A.bin", u"a.bi", u"a.bin2", u"b.itm", u"B.itm"})
            add(nv, CDirItem(std::u16string(name).ends_with(u".itm") ? kItemFile : kFile, name,
                u"nv/" + std::u16string(name), {}, 0, size--));
        add(other, CDirItem(kFile, u"a.bin", u"other/a.bin", {}, 0, 1));
        treeCtrl.SelectItem(nv.treeItem());
    }

    void expectBothAsTheRowsSay(const std::string& when)
    {
        for (const char16_t* path : {u"nv/Sub", u"nv/sub", u"nv/sub2", u"nv/SUB", u"nv/sub3", u"nv/a.bin", u"nv/A.bin",
                 u"nv/a.bi", u"nv/a.bin2", u"nv/A.BIN", u"/nv//a.bin/", u"\\nv/sub", u"nv/b.itm", u"nv/B.itm",
                 u"other/a.bin", u"nv"}) {
            EXPECT_EQ(listCtrl.findRowByPath(path), referenceRowAt(listCtrl, path))
                << Lang::Platform::toWindows1252(path) << " " << when;
            EXPECT_EQ(listCtrl.findDirectoryRow(path), referenceDirectoryRow(listCtrl, path))
                << Lang::Platform::toWindows1252(path) << " " << when;
        }
    }

    CDirContents& nv = addDirectory(u"nv");
    CDirContents& other = addDirectory(u"other");
};

TEST_F(ListRowLookup, FindsTheRowsAWalkOverTheRowsFindsThroughSortsRemovalsAndReplacements)
{
    ASSERT_EQ(listCtrl.GetItemCount(), 10);
    expectBothAsTheRowsSay("as listed");
    EXPECT_EQ(listCtrl.findRowByPath(u"nv/A.bin"), 5);
    EXPECT_EQ(listCtrl.findDirectoryRow(u"nv/sub"), 1);

    clickHeader(listColumns::kSize);
    expectBothAsTheRowsSay("sorted by size");
    clickHeader(listColumns::kName);
    expectBothAsTheRowsSay("sorted by name");

    // A row removed: its record is marked and found no more.
    ASSERT_TRUE(listCtrl.removeRow(listCtrl.findDirectoryRow(u"nv/sub")));
    ASSERT_TRUE(listCtrl.removeRow(listCtrl.findRowByPath(u"nv/a.bin")));
    EXPECT_EQ(listCtrl.findDirectoryRow(u"nv/sub"), -1);
    EXPECT_EQ(listCtrl.findRowByPath(u"nv/a.bin"), listCtrl.GetItemCount());
    EXPECT_EQ(listCtrl.findRowByPath(u"nv/A.bin"), referenceRowAt(listCtrl, u"nv/A.bin"));
    expectBothAsTheRowsSay("after two removals");

    // Written again at a removed path: the new record's row, not the old record's.
    listCtrl.addOrUpdateFileRow(u"nv/a.bin", {}, 0, 7, false);
    const int again = listCtrl.findRowByPath(u"nv/a.bin");
    ASSERT_LT(again, listCtrl.GetItemCount());
    EXPECT_EQ(listCtrl.GetItemText(again, listColumns::kSize), u"7 bytes");
    EXPECT_FALSE(listCtrl.recordAt(again)->isDeleted());
    expectBothAsTheRowsSay("after a file written again");

    // A record marked deleted while its row stays (a moved file's original) still has that row.
    CDirItem* bItem = listCtrl.recordAt(listCtrl.findRowByPath(u"nv/B.itm"));
    bItem->markDeleted();
    expectBothAsTheRowsSay("with a marked record on a row");

    EXPECT_EQ(rowNames(), (Texts{u"a.bi", u"A.bin", u"a.bin2", u"Sub", u"SUB", u"sub2", u"B.itm", u"b.itm", u"a.bin"}));
}

// Rows the list was filled with from another record than the tree's selection: the lookups still answer
// what the rows say.
TEST_F(ListRowLookup, RowsOfAnotherDirectoryThanTheSelectedOneAreFoundAllTheSame)
{
    listCtrl.populate(other);
    EXPECT_EQ(listCtrl.findRowByPath(u"other/a.bin"), 0);
    EXPECT_EQ(listCtrl.findRowByPath(u"nv/a.bin"), 1);
    expectBothAsTheRowsSay("showing another directory");
}

// Removing every second subdirectory of a directory, one after another, takes each one's own row: names
// that differ only in case, or by a digit at the end, are different directories.
TEST_F(ListRowLookup, RemovingManySubdirectoriesTakesEachOnesRow)
{
    CDirContents& many = addDirectory(u"many");
    std::vector<std::u16string> names;
    for (int k = 0; k < 150; ++k) {
        for (const char16_t* stem : {u"d", u"D"}) {
            names.push_back(stem + Lang::Platform::fromWindows1252(std::to_string(k)));
            treeCtrl.addDirectory(u"many/" + names.back());
        }
    }
    treeCtrl.SelectItem(many.treeItem());
    ASSERT_EQ(listCtrl.GetItemCount(), 300);
    clickHeader(listColumns::kName);
    Texts expected = rowNames();
    for (std::size_t n = 0; n < names.size(); n += 3) {
        const std::u16string path = u"many/" + names[n];
        ASSERT_EQ(listCtrl.findDirectoryRow(path), referenceDirectoryRow(listCtrl, path)) << Lang::Platform::toWindows1252(path);
        treeCtrl.removeDirectory(path);
        std::erase(expected, names[n]);
    }
    EXPECT_EQ(rowNames(), expected);
    EXPECT_EQ(listCtrl.GetItemCount(), 200);
    EXPECT_EQ(treeCtrl.findItemByPath(u"many/d0"), nullptr);
    EXPECT_NE(treeCtrl.findItemByPath(u"many/D0"), nullptr);
}

} // namespace
