/*
 * Checks how the list control turns a directory's records into rows, and how writing a file
 * changes both. ListPopulate compares texts, images and phone calls after populate has run over
 * one mixed set of records. ListAddOrUpdate starts with another directory selected, so
 * addOrUpdateFileRow has to find the directory from the path, select it in the tree and then add
 * or rewrite a record and its row. The column layout is set up before rows are compared, since it
 * decides how many texts a row yields. The file system's answer is independent of that layout, so
 * the two can disagree.
 */
#include "ListFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace views;
using Texts = std::vector<std::u16string>;

// This is 0xFFFFFFFF seconds counted from 1980-01-06. An unknown time that still gets formatted
// comes out as this date, not as an empty text.
constexpr std::u16string_view kUnknownPhoneTime = u"Wed Feb 12 06:28:15 2116";

// Holds seven records in a fixed order: two directories, a file, an item file, a link, a deleted
// file and one of type 7. Only the first five get rows, so for them the row number equals the
// index in entries(), and the tests rely on that.
class ListPopulate : public test::ListFixture {
protected:
    ListPopulate()
    {
        add(d, CDirItem(kDirectory, u"sub", u"d/sub", phone::PhoneFileAttributes::fromWord(kUnknownValue),
            kUnknownValue, kUnknownValue));
        // The final true sets this record apart from sub: its row gets the unlisted directory
        // image, while the texts follow the same pattern.
        add(d, CDirItem(kDirectory, u"bad", u"d/bad", {}, kUnknownValue, kUnknownValue, kUnknownValue,
            kUnknownValue, kUnknownValue, kUnknownValue, true));
        // The last three numbers are the accessed, modified and status change times. They lie 60
        // seconds apart, so a text shows which one it came from: 01:46:40, 01:47:40 or 01:48:40.
        add(d, CDirItem(kFile, u"a.txt", u"d/a.txt", {0xFF, 1, 0},
            PhoneStat{0100644, 1234, 1, 1'000'000'000, 1'000'000'060, 1'000'000'120}));
        add(d, CDirItem(kItemFile, u"i.dat", u"d/i.dat", {0x7F, 0, 2}, 0, 10));
        add(d, CDirItem(kLink, u"l", u"d/l", {0x1F, 1, 0}, PhoneStat{0120777, 5, 1, 100, 200, 300}));
        add(d, CDirItem(kFile, u"gone", u"d/gone", {}, 0, 0)).markDeleted();
        add(d, CDirItem(7, u"odd", u"d/odd", {}, 0, 0));
    }

    // A default member initialiser runs before the constructor body, so d is already bound when
    // the add calls above use it.
    CDirContents& d = addDirectory(u"d");
};

TEST_F(ListPopulate, StartsInTheDetailsView)
{
    EXPECT_EQ(listCtrl.GetView(), ui::LVS_REPORT);
    EXPECT_EQ(listCtrl.getListState(), 1);
}

TEST_F(ListPopulate, ColumnsOfBothLayouts)
{
    // The short layout is the first five of these, so a column keeps its number in both layouts
    // and the extended one appends four.
    const std::vector<ui::ListColumn> all{
        {u"Name", ui::LVCFMT_LEFT, 120},
        {u"Size", ui::LVCFMT_RIGHT, 80},
        {u"Type", ui::LVCFMT_LEFT, 70},
        {u"Modified", ui::LVCFMT_LEFT, 140},
        {u"Attributes", ui::LVCFMT_RIGHT, 60},
        {u"Mode", ui::LVCFMT_RIGHT, 60},
        {u"Links", ui::LVCFMT_RIGHT, 60},
        {u"Accessed", ui::LVCFMT_RIGHT, 140},
        {u"Status Change", ui::LVCFMT_RIGHT, 140},
    };
    const auto columns = [&] {
        std::vector<ui::ListColumn> result;
        for (int column = 0; column < listCtrl.GetColumnCount(); ++column)
            result.push_back(*listCtrl.GetColumn(column));
        return result;
    };
    listCtrl.setupColumns(true);
    EXPECT_EQ(columns(), all);
    // A second start-up replaces the columns.
    listCtrl.setupColumns(false);
    EXPECT_EQ(columns(), std::vector<ui::ListColumn>(all.begin(), all.begin() + 5));
    listCtrl.setupColumns(true);
    EXPECT_EQ(columns(), all);
}

TEST_F(ListPopulate, EveryTypeOnAnExtendedFileSystem)
{
    listCtrl.setupColumns(true);
    listCtrl.populate(d);

    ASSERT_EQ(listCtrl.GetItemCount(), 5);
    EXPECT_EQ(rowTexts(0), (Texts{u"sub", u"", u"Directory", u"", u"", u"", u"", u"", u""}));
    EXPECT_EQ(rowTexts(1), (Texts{u"bad", u"", u"Directory", u"", u"", u"", u"", u"", u""}));
    EXPECT_EQ(rowTexts(2), (Texts{u"a.txt", u"1234 bytes", u"File", u"Sun Sep 09 01:47:40 2001", u"UAC", u"100644",
                               u"1", u"Sun Sep 09 01:46:40 2001", u"Sun Sep 09 01:48:40 2001"}));
    // Unknown values are still formatted here: 0xFFFFFFFF gives 37777777777 as an octal mode and
    // -1 as a link count. Status Change shows time A, which is 0 and so the first moment of phone
    // time.
    EXPECT_EQ(rowTexts(3), (Texts{u"i.dat", u"10 bytes", u"Item File", std::u16string(kUnknownPhoneTime), u"PPT",
                               u"37777777777", u"-1", std::u16string(kUnknownPhoneTime),
                               u"Sun Jan 06 00:00:00 1980"}));
    EXPECT_EQ(rowTexts(4), (Texts{u"l", u"5 bytes", u"Link", u"Thu Jan 01 00:03:20 1970", u"*AC", u"120777", u"1",
                               u"Thu Jan 01 00:01:40 1970", u"Thu Jan 01 00:05:00 1970"}));

    const int images[] = {images::kDirectory, images::kUnlistedDirectory, images::kFile, images::kItemFile,
        images::kLink};
    const std::size_t records[] = {0, 1, 2, 3, 4};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(listCtrl.GetItemImage(row), images[row]) << row;
        EXPECT_EQ(listCtrl.recordAt(row), d.entries()[records[row]].get()) << row;
    }
}

TEST_F(ListPopulate, EveryTypeOnAFileSystemThatIsNotExtended)
{
    setExtended(false);
    listCtrl.setupColumns(false);
    listCtrl.populate(d);

    ASSERT_EQ(listCtrl.GetItemCount(), 5);
    EXPECT_EQ(rowTexts(0), (Texts{u"sub", u"", u"Directory", u"", u""}));
    // For a file, Modified now shows time A, 1'000'000'120 or 01:48:40, where the extended row
    // shows the modification time, 01:47:40.
    EXPECT_EQ(rowTexts(2), (Texts{u"a.txt", u"1234 bytes", u"File", u"Sun Sep 09 01:48:40 2001", u"UAC"}));
    EXPECT_EQ(rowTexts(3), (Texts{u"i.dat", u"10 bytes", u"Item File", u"Sun Jan 06 00:00:00 1980", u"PPT"}));
    // A link's Modified column is its modification time, whatever the file system.
    EXPECT_EQ(rowTexts(4), (Texts{u"l", u"5 bytes", u"Link", u"Thu Jan 01 00:03:20 1970", u"*AC"}));
}

// The columns are chosen at start-up; the file rows follow what the file system says when they are written.
TEST_F(ListPopulate, FileRowsAskTheFileSystemWhenTheyAreWritten)
{
    listCtrl.setupColumns(true);
    const Texts notExtended{u"a.txt", u"1234 bytes", u"File", u"Sun Sep 09 01:48:40 2001", u"UAC", u"", u"", u"", u""};

    setExtended(false);
    listCtrl.populate(d);
    EXPECT_EQ(rowTexts(2), notExtended);

    // Only offersExtended is off now, and that alone is enough to give the row its short form.
    setExtended(true);
    offersExtended = false;
    listCtrl.populate(d);
    EXPECT_EQ(rowTexts(2), notExtended);

    // A file system that fails the question counts as not extended.
    offersExtended = true;
    emu.faults().add({.method = "IsExtendedFileSystem", .repeat = emulator::FaultRepeat::Always});
    listCtrl.populate(d);
    EXPECT_EQ(rowTexts(2), notExtended);
    EXPECT_EQ(listCtrl.GetItemCount(), 5);
}

// The question goes to the phone once for each file row, in row order, and for nothing else: not for
// directories, links, deleted records or records of other types.
TEST_F(ListPopulate, ThePhoneIsAskedOncePerFileRow)
{
    listCtrl.setupColumns(true);
    emu.callLog().clear();
    listCtrl.populate(d);
    const std::string question = "fs14.IsExtendedFileSystem()";
    // One call is for a.txt and one for i.dat; an answer remembered from the first row would leave
    // just one.
    EXPECT_EQ(emu.callLog().calls(), (std::vector<std::string>{question, question}));
}

TEST_F(ListPopulate, AnEmptyDirectoryGivesAnEmptyList)
{
    listCtrl.setupColumns(true);
    // Filling the list first makes the zero below prove that old rows are cleared.
    listCtrl.populate(d);
    listCtrl.populate(addDirectory(u"empty"));
    EXPECT_EQ(listCtrl.GetItemCount(), 0);
}

TEST_F(ListPopulate, RemovingARowMarksItsRecordDeleted)
{
    listCtrl.setupColumns(true);
    listCtrl.populate(d);
    EXPECT_EQ(listCtrl.findRowByPath(u"d/a.txt"), 2);
    // Exact and case-sensitive; the row count when nothing matches.
    EXPECT_EQ(listCtrl.findRowByPath(u"d/A.txt"), 5);
    EXPECT_EQ(listCtrl.findRowByPath(u"a.txt"), 5);

    EXPECT_TRUE(listCtrl.removeRow(2));
    EXPECT_TRUE(d.entries()[2]->isDeleted());
    // Four rows, 0 to 3, are left after the removal, so 4 is out of range and removeRow reports
    // that with false.
    EXPECT_FALSE(listCtrl.removeRow(4));
    listCtrl.populate(d);
    EXPECT_EQ(rowNames(), (Texts{u"sub", u"bad", u"i.dat", u"l"}));
}

// Prepares two files in d whose times differ in origin: a.txt has a phone time, counted from 1980,
// and s.txt a PhoneStat, counted from 1970.
class ListAddOrUpdate : public test::ListFixture {
protected:
    ListAddOrUpdate()
    {
        add(d, CDirItem(kFile, u"a.txt", u"d/a.txt", {0xFF, 1, 0}, 60, 1));
        add(d, CDirItem(kFile, u"s.txt", u"d/s.txt", {0xFF, 1, 0}, PhoneStat{0100644, 7, 1, 100, 200, 300}));
        add(e, CDirItem(kFile, u"x", u"e/x", {}, 0, 0));
        listCtrl.setupColumns(true);
        // With e selected, a write into d has to switch the selection, which the tests can then
        // observe.
        treeCtrl.SelectItem(e.treeItem());
    }

    CDirContents& d = addDirectory(u"d");
    CDirContents& e = addDirectory(u"e");
};

TEST_F(ListAddOrUpdate, ANewFileOnAnExtendedFileSystem)
{
    listCtrl.addOrUpdateFileRow(u"d/new.bin", {0xBF, 1, 1}, 129600, 42, false);

    EXPECT_EQ(treeCtrl.GetSelectedItem(), d.treeItem());
    ASSERT_EQ(d.entries().size(), 3u);
    const CDirItem& record = *d.entries()[2];
    EXPECT_EQ(record.type, kFile);
    EXPECT_EQ(record.name, u"new.bin");
    EXPECT_EQ(record.path, u"d/new.bin");
    EXPECT_EQ(record.attributes, (phone::PhoneFileAttributes{0xBF, 1, 1}));
    // 129600 seconds are 36 hours, so Status Change below reads noon on the day after 1980-01-06.
    EXPECT_EQ(record.timeA, 129600u);
    EXPECT_EQ(record.size, 42u);
    EXPECT_EQ(record.timeOrigin, TimeOrigin::phone);

    EXPECT_EQ(rowNames(), (Texts{u"a.txt", u"s.txt", u"new.bin"}));
    // Only a listing knows the modification time.
    EXPECT_EQ(rowTexts(2), (Texts{u"new.bin", u"42 bytes", u"File", u"", u"RAD", u"37777777777", u"-1",
                               std::u16string(kUnknownPhoneTime), u"Mon Jan 07 12:00:00 1980"}));
    EXPECT_EQ(listCtrl.GetItemImage(2), images::kFile);
    EXPECT_EQ(listCtrl.recordAt(2), &record);
}

TEST_F(ListAddOrUpdate, ANewItemFileOnAFileSystemThatIsNotExtended)
{
    setExtended(false);
    listCtrl.addOrUpdateFileRow(u"d/new.dat", {0x7F, 0, 2}, 129600, 42, true);

    ASSERT_EQ(d.entries().size(), 3u);
    EXPECT_EQ(d.entries()[2]->type, kItemFile);
    EXPECT_EQ(rowTexts(2), (Texts{u"new.dat", u"42 bytes", u"Item File", u"Mon Jan 07 12:00:00 1980", u"PPT", u"",
                               u"", u"", u""}));
    EXPECT_EQ(listCtrl.GetItemImage(2), images::kItemFile);
}

TEST_F(ListAddOrUpdate, AnExistingFileKeepsItsRecordAndRowAndShowsWhatWasWritten)
{
    setExtended(false);
    // The address is kept to show that the record is updated in place; a replacement would put
    // size 99 into another object.
    const CDirItem* record = d.entries()[0].get();
    listCtrl.addOrUpdateFileRow(u"d/a.txt", {0x7F, 0, 2}, 129600, 99, false);

    EXPECT_EQ(d.entries().size(), 2u);
    EXPECT_EQ(d.entries()[0].get(), record);
    EXPECT_EQ(record->size, 99u);
    EXPECT_EQ(rowNames(), (Texts{u"a.txt", u"s.txt"}));
    EXPECT_EQ(rowTexts(0), (Texts{u"a.txt", u"99 bytes", u"File", u"Mon Jan 07 12:00:00 1980", u"PPT", u"", u"", u"",
                               u""}));
    EXPECT_EQ(listCtrl.recordAt(0), record);
}

// The written time counts from 1980, the record's times from 1970. Adding kEpoch converts it, but
// 32 bits hold only sums below 0xFFFFFFFF, which itself means unknown. When the sum does not fit,
// time A alone stays in phone time and timeAOrigin says so.
TEST_F(ListAddOrUpdate, AnExistingRecordWithTimesFrom1970TakesTheWrittenTimeInItsOwnOriginWhenItFits)
{
    constexpr std::uint32_t kEpoch = 315'964'800; // 1980-01-06 in seconds from 1970
    struct Case {
        std::uint32_t phoneTime;
        TimeOrigin origin;
        std::uint32_t timeA;
        const char16_t* statusChange;
    };
    // In the last case the sum would be 4'610'520'000, which wraps to 315'552'704 in 32 bits and
    // would read as early January 1980.
    const Case cases[] = {
        {0, TimeOrigin::unix, kEpoch, u"Sun Jan 06 00:00:00 1980"},
        // The last moment from 1970 that is not the unknown value, and the moments after it.
        {0xFFFFFFFE - kEpoch, TimeOrigin::unix, 0xFFFFFFFE, u"Sun Feb 07 06:28:14 2106"},
        {0xFFFFFFFF - kEpoch, TimeOrigin::phone, 0xFFFFFFFF - kEpoch, u"Sun Feb 07 06:28:15 2106"},
        {4'294'555'200, TimeOrigin::phone, 4'294'555'200, u"Fri Feb 07 12:00:00 2116"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phoneTime);
        listCtrl.addOrUpdateFileRow(u"d/s.txt", {0xFF, 1, 0}, c.phoneTime, 8, false);

        const CDirItem& record = *d.entries()[1];
        EXPECT_EQ(record.timeOrigin, TimeOrigin::unix);
        EXPECT_EQ(record.timeAOrigin, c.origin);
        EXPECT_EQ(record.timeA, c.timeA);
        // The other times keep counting from 1970.
        EXPECT_EQ(rowTexts(1), (Texts{u"s.txt", u"8 bytes", u"File", u"Thu Jan 01 00:03:20 1970", u"UAC", u"100644",
                                   u"1", u"Thu Jan 01 00:01:40 1970", c.statusChange}));
    }
}

TEST_F(ListAddOrUpdate, AFileOfADirectoryThatIsNotInTheTreeChangesNothing)
{
    // The tree has no directory nowhere, so the call must give up before it touches the selection,
    // the rows or the entries.
    listCtrl.addOrUpdateFileRow(u"nowhere/x.bin", {}, 0, 1, false);
    EXPECT_EQ(treeCtrl.GetSelectedItem(), e.treeItem());
    EXPECT_EQ(rowNames(), (Texts{u"x"}));
    EXPECT_EQ(d.entries().size(), 2u);
    EXPECT_EQ(e.entries().size(), 1u);
}

TEST_F(ListAddOrUpdate, WithTheBackslashOptionTheNameAndDirectoryAreFoundAcrossBackslashes)
{
    // With this bit set before the call, the path is split at the backslash into the directory d
    // and the name b.bin.
    mask = 0x001;
    listCtrl.addOrUpdateFileRow(u"d\\b.bin", {}, 0, 1, false);
    ASSERT_EQ(d.entries().size(), 3u);
    EXPECT_EQ(d.entries()[2]->name, u"b.bin");
    // The record keeps the path as it was given.
    EXPECT_EQ(d.entries()[2]->path, u"d\\b.bin");
    EXPECT_EQ(rowNames(), (Texts{u"a.txt", u"s.txt", u"b.bin"}));
}

} // namespace
