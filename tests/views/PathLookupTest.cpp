#include "views/DirContents.h"
#include "views/RowPositions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace views {
namespace {

using Attributes = phone::PhoneFileAttributes;

std::unique_ptr<CDirItem> entry(std::uint32_t type, std::u16string path)
{
    const std::u16string name = path.substr(path.rfind(u'/') + 1);
    return std::make_unique<CDirItem>(type, name, std::move(path), Attributes::fromWord(0xFF), 0, 0);
}

std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// Paths compare case-sensitively: names that differ only in case are different entries, whatever the
// order in which they came or are asked for.
TEST(DirectoryLookup, EntriesWhoseNamesDifferOnlyInCaseStayApart)
{
    CDirContents directory(u"nv", nullptr);
    CDirItem& upper = directory.append(entry(kFile, u"nv/A.bin"));
    CDirItem& lower = directory.append(entry(kItemFile, u"nv/a.bin"));
    CDirItem& subDirectory = directory.append(entry(kDirectory, u"nv/Sub"));
    CDirItem& subLink = directory.append(entry(kLink, u"nv/sub"));

    struct Case {
        const char16_t* path;
        std::uint32_t type; // kFile: findFile, which also takes item files
        const CDirItem* expected;
    };
    const Case cases[] = {
        {u"nv/A.bin", kFile, &upper},
        {u"nv/a.bin", kFile, &lower},
        {u"/nv//a.bin/", kFile, &lower}, // the forms records are made with
        {u"nv/A.BIN", kFile, nullptr},
        {u"nv/Sub", kDirectory, &subDirectory},
        {u"nv/sub", kLink, &subLink},
        {u"nv/sub", kDirectory, nullptr}, // the type counts
        {u"nv/Sub", kFile, nullptr},
    };
    for (const Case& c : cases) {
        const CDirItem* found = c.type == kFile ? directory.findFile(c.path) : directory.findEntry(c.path, c.type);
        EXPECT_EQ(found, c.expected) << narrow(c.path);
    }

    // Adding after the first lookup, and removing, touch that path alone.
    CDirItem& third = directory.append(entry(kFile, u"nv/a.BIN"));
    EXPECT_TRUE(directory.removeEntry(std::u16string(u"nv/A.bin")));
    EXPECT_EQ(directory.findFile(u"nv/A.bin"), nullptr);
    EXPECT_EQ(directory.findFile(u"nv/a.bin"), &lower);
    EXPECT_EQ(directory.findFile(u"nv/a.BIN"), &third);
    EXPECT_FALSE(directory.removeEntry(std::u16string(u"nv/A.bin")));
    EXPECT_EQ(directory.entries().size(), 4u);
}

// A deleted file's record stays, marked, and a file written at its path later gets a record of its own:
// the lookups skip the first, and freeing by path takes the first in the entries' order.
TEST(DirectoryLookup, AFileDeletedAndWrittenAgainIsFoundInItsNewRecord)
{
    CDirContents directory(u"nv", nullptr);
    CDirItem& old = directory.append(entry(kFile, u"nv/a.bin"));
    directory.append(entry(kFile, u"nv/b.bin"));
    ASSERT_EQ(directory.findFile(u"nv/a.bin"), &old);

    old.markDeleted();
    EXPECT_EQ(directory.findFile(u"nv/a.bin"), nullptr);
    CDirItem& again = directory.append(entry(kFile, u"nv/a.bin"));
    EXPECT_EQ(directory.findFile(u"nv/a.bin"), &again);
    EXPECT_EQ(directory.entriesAt(u"nv/a.bin").size(), 2u);

    EXPECT_TRUE(directory.removeEntry(std::u16string(u"nv/a.bin"))); // the deleted one
    EXPECT_EQ(directory.findFile(u"nv/a.bin"), &again);
    EXPECT_TRUE(directory.removeEntry(again));
    EXPECT_EQ(directory.findFile(u"nv/a.bin"), nullptr);
    EXPECT_TRUE(directory.entriesAt(u"nv/a.bin").empty());
    CDirItem& third = directory.append(entry(kFile, u"nv/a.bin"));
    EXPECT_EQ(directory.findFile(u"nv/a.bin"), &third);
    EXPECT_EQ(directory.entries().size(), 2u);
}

// Taking the list's order moves the deleted records behind the listed ones: the first record at a path
// is then another one.
TEST(DirectoryLookup, TheListsOrderDecidesWhichRecordAtAPathIsTheFirst)
{
    CDirContents directory(u"nv", nullptr);
    CDirItem& old = directory.append(entry(kFile, u"nv/a.bin"));
    CDirItem& other = directory.append(entry(kFile, u"nv/b.bin"));
    old.markDeleted();
    CDirItem& again = directory.append(entry(kFile, u"nv/a.bin"));
    ASSERT_EQ(directory.findFile(u"nv/a.bin"), &again);

    directory.reorder({&again, &other});
    EXPECT_TRUE(directory.removeEntry(std::u16string(u"nv/a.bin")));
    EXPECT_EQ(directory.findFile(u"nv/a.bin"), nullptr);
    ASSERT_EQ(directory.entriesAt(u"nv/a.bin").size(), 1u);
    EXPECT_EQ(directory.entriesAt(u"nv/a.bin").front(), &old);
}

// Of two records at one path the first made is found; a branch's removal and a new exploration (all
// records freed, then made again) leave nothing stale behind.
TEST(DirectoryLookup, DirectoryRecordsAreFoundThroughRemovalsAndANewExploration)
{
    DirectoryRecords records;
    CDirContents& first = records.create(u"nv", nullptr);
    CDirContents& upper = records.create(u"nv/Sub", nullptr);
    CDirContents& lower = records.create(u"nv/sub", nullptr);
    CDirContents& rooted = records.create(u"/data", nullptr);
    struct Case {
        const char16_t* path;
        const CDirContents* expected;
    };
    for (const Case& c : {Case{u"nv", &first}, Case{u"/nv/", &first}, Case{u"nv/Sub", &upper},
             Case{u"nv//sub", &lower}, Case{u"nv/SUB", nullptr}, Case{u"data", &rooted}})
        EXPECT_EQ(records.find(c.path), c.expected) << narrow(c.path);

    CDirContents& second = records.create(u"nv/", nullptr);
    EXPECT_EQ(records.find(u"nv"), &first);
    records.remove(first);
    EXPECT_EQ(records.find(u"nv"), &second);
    records.remove({&second, &upper});
    EXPECT_EQ(records.find(u"nv"), nullptr);
    EXPECT_EQ(records.find(u"nv/Sub"), nullptr);
    EXPECT_EQ(records.find(u"nv/sub"), &lower);

    records.freeAll();
    EXPECT_EQ(records.find(u"nv/sub"), nullptr);
    CDirContents& relisted = records.create(u"nv/sub", nullptr);
    EXPECT_EQ(records.find(u"nv/sub"), &relisted);
    EXPECT_EQ(records.count(), 1u);
}

int byNameDescending(ui::LPARAM first, ui::LPARAM second, ui::LPARAM)
{
    const auto& a = *reinterpret_cast<const CDirItem*>(first);
    const auto& b = *reinterpret_cast<const CDirItem*>(second);
    return b.name.compare(a.name);
}

// After every change to the rows, each record is found on the row that carries it, and a record without
// a row on none.
TEST(RowPositions, EveryRecordIsFoundOnItsRowWhateverHappenedToTheRows)
{
    std::vector<std::unique_ptr<CDirItem>> records;
    for (const char16_t* name : {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"})
        records.push_back(entry(kFile, std::u16string(u"nv/") + name));
    ui::ListCtrl list;
    RowPositions positions;
    const auto insert = [&](int row, CDirItem* record) {
        const int at = list.InsertItem(row, record ? record->name : u"-");
        list.SetItemData(at, reinterpret_cast<ui::LPARAM>(record));
        return at;
    };

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"six rows", [&] { for (int i = 0; i < 6; ++i) insert(i, records[i].get()); }},
        {"the first row deleted", [&] { list.DeleteItem(0); }},
        {"a middle row deleted", [&] { list.DeleteItem(2); }},
        {"a row added at the end", [&] { positions.appended(*records[6]); insert(list.GetItemCount(), records[6].get()); }},
        {"the last row deleted", [&] { list.DeleteItem(list.GetItemCount() - 1); }},
        {"sorted", [&] { list.SortItems(&byNameDescending, 0); }},
        {"a row inserted in the middle", [&] { insert(2, records[7].get()); }},
        {"a row without a record", [&] { insert(1, nullptr); }},
        {"rows deleted after the sort", [&] { list.DeleteItem(0); list.DeleteItem(3); }},
        {"another filling", [&] {
            list.DeleteAllItems();
            for (int i : {5, 0, 3})
                insert(list.GetItemCount(), records[static_cast<std::size_t>(i)].get());
        }},
        {"a record moved to another row", [&] {
            list.SetItemData(0, reinterpret_cast<ui::LPARAM>(records[1].get()));
        }},
    };
    for (const Step& step : steps) {
        step.change();
        for (const std::unique_ptr<CDirItem>& record : records) {
            int expected = -1;
            for (int row = 0; row < list.GetItemCount() && expected < 0; ++row) {
                if (list.GetItemData(row) == reinterpret_cast<ui::LPARAM>(record.get()))
                    expected = row;
            }
            EXPECT_EQ(positions.rowOf(list, *record), expected) << step.what << ": " << narrow(record->name);
        }
    }
}

} // namespace
} // namespace views
