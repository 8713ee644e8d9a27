#include "platform/ui/ListCtrl.h"
#include "views/DirItem.h"
#include "views/KIVListCtrl.h"
#include "views/RowOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace views;

// Numbers with many ties, the ends of both signed and unsigned ranges and the unknown value.
std::uint32_t numberFrom(std::mt19937& random)
{
    static constexpr std::uint32_t extremes[] = {0, 1, 2, 0x7FFFFFFE, 0x7FFFFFFF, 0x80000000, 0x80000001,
        0xFFFFFFFE, kUnknownValue};
    switch (random() % 3) {
    case 0: return extremes[random() % std::size(extremes)];
    case 1: return static_cast<std::uint32_t>(random() % 8);
    default: return static_cast<std::uint32_t>(random());
    }
}

// Short names that often differ only in case, in length or in the lowest bits of a letter; Latin-1
// letters that have a lower case and the two signs between them that have none; U+0000.
std::u16string nameFrom(std::mt19937& random)
{
    static constexpr char16_t letters[] = {u'a', u'A', u'b', u'c', u'B', 0xC9, 0xE9, 0xD7, 0xF7, 0xDE, 0xFE, 0,
        0xFFFF};
    std::u16string name(random() % 6, u' ');
    for (char16_t& letter : name)
        letter = letters[random() % std::size(letters)];
    return name;
}

// Records of every type with few distinct names, and rows without a record among them.
std::vector<win::LPARAM> randomRows(std::mt19937& random, std::deque<CDirItem>& records, std::size_t count)
{
    static constexpr std::uint32_t types[] = {kFile, kDirectory, kLink, kItemFile};
    std::vector<win::LPARAM> rows;
    for (std::size_t n = 0; n < count; ++n) {
        if (random() % 20 == 0) {
            rows.push_back(0);
            continue;
        }
        const std::u16string name = nameFrom(random);
        const std::uint32_t type = random() % 10 ? types[random() % 4] : numberFrom(random);
        const phone::PhoneFileAttributes attributes{static_cast<std::uint16_t>(random() % 4), 1, 0};
        records.emplace_back(type, name, u"d/" + name, attributes, numberFrom(random), numberFrom(random),
            numberFrom(random), numberFrom(random), numberFrom(random), numberFrom(random));
        rows.push_back(reinterpret_cast<win::LPARAM>(&records.back()));
    }
    return rows;
}

void fill(ui::ListCtrl& list, const std::vector<win::LPARAM>& rows)
{
    for (const win::LPARAM data : rows)
        list.SetItemData(list.InsertItem(list.GetItemCount(), u"row"), data);
}

std::vector<win::LPARAM> rowsOf(const ui::ListCtrl& list)
{
    std::vector<win::LPARAM> rows;
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows.push_back(list.GetItemData(row));
    return rows;
}

// The order of records as the callback gives it, every time it is asked: each sort starts from the order
// the one before left, so that ties show the earlier sorts.
TEST(RowOrder, KeysOrderRowsExactlyAsTheComparisonDoes)
{
    using namespace listColumns;
    const struct {
        int column;
        bool byKey;
    } columns[] = {
        {kSize, true},
        {kModified, true},
        {kType, true},
        {kMode, true},
        {kLinks, true},
        {kAccessed, true},
        {kStatusChange, true},
        // The key is only the first part of the order by name.
        {kName, true},
        // Texts: only the callback.
        {kAttributes, false},
    };
    std::mt19937 random(1919);
    std::deque<CDirItem> records;
    // Sizes around the sort's byte-wise passes and a few thousand rows.
    for (const std::size_t count : {0u, 1u, 2u, 255u, 256u, 257u, 3000u}) {
        const std::vector<win::LPARAM> rows = randomRows(random, records, count);
        ui::ListCtrl byCallback;
        ui::ListCtrl byKey;
        fill(byCallback, rows);
        fill(byKey, rows);
        for (int round = 0; round < 2; ++round) {
            for (const auto& c : columns) {
                const RowSortKey key = rowSortKey(c.column);
                ASSERT_EQ(key.function != nullptr, c.byKey) << "column " << c.column;
                for (const bool ascending : {true, false}) {
                    const SortOrder order{c.column, ascending};
                    const auto parameter = reinterpret_cast<win::LPARAM>(&order);
                    ASSERT_TRUE(byCallback.SortItems(rowComparison(c.column), parameter));
                    ASSERT_TRUE(byKey.SortItems(rowComparison(c.column), parameter, key.function, key.ties));
                    ASSERT_EQ(rowsOf(byKey), rowsOf(byCallback))
                        << count << " rows, column " << c.column << (ascending ? " ascending" : " descending");
                }
            }
        }
        // Rows without a record went last, in their order, and nothing was lost.
        std::vector<win::LPARAM> sorted = rowsOf(byKey);
        EXPECT_TRUE(std::is_partitioned(sorted.begin(), sorted.end(), [](win::LPARAM data) { return data != 0; }));
        std::vector<win::LPARAM> expected = rows;
        std::sort(sorted.begin(), sorted.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << count << " rows";
    }
}

} // namespace
