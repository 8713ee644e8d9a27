/*
 * Tests the sorting of a list control's rows by a comparison callback, by 64-bit keys, and by keys
 * with the callback deciding ties. Rows carry a data value and a text made from it, so the order,
 * the completeness and the texts can be checked after a sort. Callbacks are plain functions that
 * get their state through the sort parameter, which here is the address of a Sorting, a Keying or
 * a struct of both. Results are held against std::stable_sort where the order is defined, and
 * otherwise against the set of rows put in. The numbers of calls are limited or fixed too.
 */
#include "platform/ui/ListCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace ui;

// What a callback sees through its sort parameter: a comparison and a count of the calls.
struct Sorting {
    // Held as std::function so that a test's lambda may capture the list or a random generator,
    // which a plain callback can't.
    std::function<int(LPARAM, LPARAM)> compare;
    long calls = 0;
};

int callback(LPARAM data1, LPARAM data2, LPARAM sortParam)
{
    // The parameter must be the address of a Sorting that lives until SortItems returns; the cast
    // can't check this.
    Sorting& sorting = *reinterpret_cast<Sorting*>(sortParam);
    ++sorting.calls;
    return sorting.compare(data1, data2);
}

LPARAM parameter(Sorting& sorting) { return reinterpret_cast<LPARAM>(&sorting); }

// Widens the text character by character, which is right here because it is plain ASCII.
std::u16string textOf(LPARAM data)
{
    const std::string text = "row " + std::to_string(data);
    return std::u16string(text.begin(), text.end());
}

// Rows whose texts name their data values.
void fill(ListCtrl& list, const std::vector<LPARAM>& data)
{
    for (LPARAM value : data) {
        // Inserts at the end and sets the data on the row that InsertItem answers, so rows stand
        // in the order of the vector.
        const int row = list.InsertItem(list.GetItemCount(), textOf(value));
        list.SetItemData(row, value);
    }
}

std::vector<LPARAM> dataOf(const ListCtrl& list)
{
    std::vector<LPARAM> data;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        data.push_back(list.GetItemData(row));
        // Checks on the way that a row's text has moved along with its data, so every use of this
        // function tests that as well.
        EXPECT_EQ(list.GetItemText(row, 0), textOf(data.back())) << "row " << row << " lost its text";
    }
    return data;
}

// As the file list sorts: the parameter's flag asks for ascending order, otherwise descending.
int byValue(LPARAM data1, LPARAM data2, LPARAM ascending)
{
    // 31 and 32 both have key 3. A tie gives 0, which negation leaves at 0, so equal rows keep
    // their order in descending sorts too.
    const LPARAM key1 = data1 / 10;
    const LPARAM key2 = data2 / 10;
    const int order = key1 < key2 ? -1 : key1 > key2 ? 1 : 0;
    return ascending ? order : -order;
}

TEST(ListCtrlSort, AConsistentComparisonSortsStablyBothWaysAndTheFocusFollowsItsRow)
{
    ListCtrl list;
    // Keys are the tens; 31 and 32 are equal.
    fill(list, {50, 31, 90, 32, 10});
    // Row 2 holds 90. Focus and selection must go with it to row 4 in ascending order and to row 0
    // in descending order.
    list.SetItemState(2, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    EXPECT_TRUE(list.SortItems(byValue, 1));
    EXPECT_EQ(dataOf(list), (std::vector<LPARAM>{10, 31, 32, 50, 90}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 4);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 4);
    EXPECT_TRUE(list.SortItems(byValue, 0));
    // The second sort starts from the result of the first; 31 stays before 32 instead of the list
    // simply being turned round.
    EXPECT_EQ(dataOf(list), (std::vector<LPARAM>{90, 50, 31, 32, 10}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 0);
    EXPECT_FALSE(list.SortItems(nullptr, 0));
}

TEST(ListCtrlSort, AnInconsistentComparisonStillKeepsEveryRowOnce)
{
    // A fixed seed gives the same answers in every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    struct Case {
        const char* name;
        std::function<int(LPARAM, LPARAM)> compare;
    };
    // "cyclic" puts 1 before 0, 2 before 1 and 0 before 2. "extreme answers" includes INT32_MIN,
    // which has no positive counterpart in an int, so a sort that negated an answer would
    // overflow.
    const Case cases[] = {
        // Records of different types sorted by name: the first is always the smaller.
        {"always less", [](LPARAM, LPARAM) { return -1; }},
        {"always greater", [](LPARAM, LPARAM) { return 1; }},
        {"always equal", [](LPARAM, LPARAM) { return 0; }},
        {"random", [&](LPARAM, LPARAM) { return static_cast<int>(random() % 3) - 1; }},
        // a < b < c < a: no order exists.
        {"cyclic", [](LPARAM a, LPARAM b) { return (a - b + 3) % 3 == 1 ? -1 : (a == b ? 0 : 1); }},
        {"extreme answers", [](LPARAM a, LPARAM b) { return a % 2 ? INT32_MIN : (b % 2 ? INT32_MAX : 0); }},
    };
    constexpr int count = 1000;
    std::vector<LPARAM> original(count);
    // 7919 shares no factor with 1000, so the products modulo 1000 give each number from 0 to 999
    // once, in mixed order.
    for (int n = 0; n < count; ++n)
        original[static_cast<std::size_t>(n)] = (n * 7919) % count;
    for (const Case& test : cases) {
        ListCtrl list;
        fill(list, original);
        Sorting sorting{test.compare};
        EXPECT_TRUE(list.SortItems(callback, parameter(sorting))) << test.name;
        // With such comparisons no particular order can be expected. Sorting the data afterwards
        // and comparing it with 0 to 999 shows that no row was lost or doubled.
        std::vector<LPARAM> data = dataOf(list);
        std::sort(data.begin(), data.end());
        std::vector<LPARAM> expected(count);
        for (int n = 0; n < count; ++n)
            expected[static_cast<std::size_t>(n)] = n;
        EXPECT_EQ(data, expected) << test.name;
        // For 1000 rows log2 is about 9.97, rounded up to 10, so at most 10000 calls are allowed,
        // whatever the answers are.
        EXPECT_LE(sorting.calls, count * static_cast<long>(std::ceil(std::log2(count)))) << test.name;
    }
    ListCtrl list;
    fill(list, original);
    // Where all answers are 0 the result is defined after all: a stable sort leaves the rows as
    // they were.
    Sorting equal{[](LPARAM, LPARAM) { return 0; }};
    list.SortItems(callback, parameter(equal));
    EXPECT_EQ(dataOf(list), original);
}

TEST(ListCtrlSort, ACallbackThatChangesTheRowsOrThrowsReordersNothing)
{
    ListCtrl list;
    fill(list, {30, 20, 10, 40});
    // Deletes a row during the first call; the count of 4 keeps later calls from deleting more.
    // The deletion stands, but SortItems answers false and leaves the other three in their old
    // order.
    Sorting deleting{[&](LPARAM, LPARAM) {
        if (list.GetItemCount() == 4)
            list.DeleteItem(3);
        return -1;
    }};
    EXPECT_FALSE(list.SortItems(callback, parameter(deleting)));
    EXPECT_EQ(dataOf(list), (std::vector<LPARAM>{30, 20, 10}));

    // The exception passes through SortItems to the caller, and the list is as it was before the
    // call.
    Sorting throwing{[](LPARAM, LPARAM) -> int { throw std::runtime_error("comparison failed"); }};
    EXPECT_THROW(list.SortItems(callback, parameter(throwing)), std::runtime_error);
    EXPECT_EQ(dataOf(list), (std::vector<LPARAM>{30, 20, 10}));

    // While the callback runs, the rows stand as they were.
    Sorting reading{[&](LPARAM, LPARAM) {
        // Answering 1 each time asks for rows to be exchanged, yet row 0 must read 30 in each
        // call: the new order is put in place after the last comparison.
        EXPECT_EQ(list.GetItemData(0), 30);
        return 1;
    }};
    EXPECT_TRUE(list.SortItems(callback, parameter(reading)));
}

TEST(ListCtrlSort, ManyRowsSortInNLogNComparisons)
{
    constexpr int count = 100000;
    ListCtrl list;
    std::vector<LPARAM> data(count);
    // 48271 and 100000 have no common factor, so each value below 100000 appears once. The cast
    // comes before the multiplication because the products go beyond 4.8 billion, too large for an
    // int.
    for (int n = 0; n < count; ++n)
        data[static_cast<std::size_t>(n)] = (static_cast<LPARAM>(n) * 48271) % count;
    fill(list, data);
    Sorting ascending{[](LPARAM a, LPARAM b) { return a < b ? -1 : a > b ? 1 : 0; }};
    EXPECT_TRUE(list.SortItems(callback, parameter(ascending)));
    // log2 of 100000 is about 16.6, hence 17 comparisons for each row.
    EXPECT_LE(ascending.calls, count * 17L);
    // The data are 0 to 99999, so in sorted order each row holds its own number.
    for (int row = 0; row < count; ++row)
        ASSERT_EQ(list.GetItemData(row), row);
}

// The sort works on runs and blocks of rows: around each of their sizes, for keys in every kind of order,
// the rows come out as a stable sort puts them, with no more comparisons than n log2 n.
TEST(ListCtrlSort, EverySizeSortsAsAStableSortDoes)
{
    std::mt19937 random(7);
    struct Keys {
        const char* name;
        std::function<LPARAM(int n, int count)> key;
    };
    const Keys orders[] = {
        {"few distinct keys", [&](int, int) { return static_cast<LPARAM>(random() % 5); }},
        {"many distinct keys", [&](int, int) { return static_cast<LPARAM>(random() % 100000); }},
        {"ascending", [](int n, int) { return static_cast<LPARAM>(n); }},
        {"descending", [](int n, int count) { return static_cast<LPARAM>(count - n); }},
        {"all equal", [](int, int) { return LPARAM{0}; }},
    };
    // Sizes just below, at and above 8 and 4096, two blocks of 4096 with 9 rows over, and the
    // smallest lists including an empty one.
    const int sizes[] = {0, 1, 2, 7, 8, 9, 17, 4095, 4096, 4097, 8192 + 9, 20000};
    for (const Keys& order : orders) {
        for (const int count : sizes) {
            // Data: key * 1000000 + original position, so that the order of equal keys shows.
            std::vector<LPARAM> data;
            // Position 12 with key 5 gives 5000012, and dividing by 1000000 gives back the 5.
            // Positions stay below 20000 and so never spill into the key.
            for (int n = 0; n < count; ++n)
                data.push_back(order.key(n, count) * 1000000 + n);
            ListCtrl list;
            fill(list, data);
            // Compares the keys alone. Comparing whole values would settle ties by position and
            // hide an unstable sort.
            Sorting byKey{[](LPARAM a, LPARAM b) {
                const LPARAM x = a / 1000000;
                const LPARAM y = b / 1000000;
                return x < y ? -1 : x > y ? 1 : 0;
            }};
            EXPECT_TRUE(list.SortItems(callback, parameter(byKey)));
            std::vector<LPARAM> expected = data;
            std::stable_sort(expected.begin(), expected.end(),
                [](LPARAM a, LPARAM b) { return a / 1000000 < b / 1000000; });
            EXPECT_EQ(dataOf(list), expected) << order.name << ", " << count << " rows";
            // For one row the limit would be 0, and for none log2(0) is minus infinity, which
            // can't be converted to long.
            if (count > 1) {
                EXPECT_LE(byKey.calls, count * static_cast<long>(std::ceil(std::log2(count))))
                    << order.name << ", " << count << " rows";
            }
        }
    }
}

TEST(ListCtrlSort, ManyRowsAnsweredAtRandomAreEachKeptOnce)
{
    std::mt19937 random(99);
    // Three blocks of 4096 and five rows over, 12293 in all, so that random answers also reach the
    // joining of blocks.
    constexpr int count = 3 * 4096 + 5;
    std::vector<LPARAM> original(count);
    for (int n = 0; n < count; ++n)
        original[static_cast<std::size_t>(n)] = n;
    std::shuffle(original.begin(), original.end(), random);
    ListCtrl list;
    fill(list, original);
    Sorting atRandom{[&](LPARAM, LPARAM) { return static_cast<int>(random() % 3) - 1; }};
    EXPECT_TRUE(list.SortItems(callback, parameter(atRandom)));
    std::vector<LPARAM> data = dataOf(list);
    std::sort(data.begin(), data.end());
    // After sorting, position n must hold n: a doubled or missing row would shift or replace a
    // value.
    for (int n = 0; n < count; ++n)
        ASSERT_EQ(data[static_cast<std::size_t>(n)], n);
}

TEST(ListCtrlSort, RowsDeletedAndInsertedBeforeASortAreSortedWithTheirStates)
{
    ListCtrl list;
    fill(list, {40, 10, 30, 20});
    // Deletes the 10 and puts a 5 in its place, then appends 25, so the rows read 40, 5, 30, 20,
    // 25 before the sort.
    list.DeleteItem(1);
    const int inserted = list.InsertItem(1, textOf(5));
    list.SetItemData(inserted, 5);
    list.InsertItem(list.GetItemCount(), textOf(25));
    list.SetItemData(list.GetItemCount() - 1, 25);
    // Focus and selection go to the 40, a further selection to the 5.
    list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    list.SetItemState(inserted, LVIS_SELECTED, LVIS_SELECTED);
    Sorting ascending{[](LPARAM a, LPARAM b) { return a < b ? -1 : a > b ? 1 : 0; }};
    EXPECT_TRUE(list.SortItems(callback, parameter(ascending)));
    EXPECT_EQ(dataOf(list), (std::vector<LPARAM>{5, 20, 25, 30, 40}));
    // The 40 ends in row 4 with the focus; the two selected rows are now 0 and 4, found one after
    // the other by starting the second search at row 0.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 4);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_EQ(list.GetNextItem(0, LVNI_SELECTED), 4);
}

} // namespace

namespace {

// What a key function sees through its sort parameter: a key per data value and a count of the calls.
struct Keying {
    // Keys are unsigned, so the order runs from 0 to UINT64_MAX.
    std::function<std::uint64_t(LPARAM)> key;
    long calls = 0;
};

std::uint64_t keyCallback(LPARAM data, LPARAM sortParam)
{
    // As in callback, but the address must be that of a Keying. SortItems hands the same parameter
    // to the comparison and to the key function.
    Keying& keying = *reinterpret_cast<Keying*>(sortParam);
    ++keying.calls;
    return keying.key(data);
}

// Given where keys alone must decide. It ignores its parameter, so a Keying can be passed without
// the comparison misreading it.
int neverAsked(LPARAM, LPARAM, LPARAM)
{
    ADD_FAILURE() << "the comparison was asked although keys were given";
    return 0;
}

// Keys that differ in any of their bytes, in every kind of order and around the sizes of the sort's
// counting: the rows come out as a stable sort by key puts them, each key asked once per row.
TEST(ListCtrlSort, RowsWithKeysSortAsAStableSortByKeyDoes)
{
    std::mt19937_64 random(11);
    struct Keys {
        const char* name;
        std::function<std::uint64_t(int n, int count)> key;
    };
    // "only the top byte differs" puts 0, 1 or 2 above seven bytes that are the same in all keys.
    // "ends of the range" would come out reversed if keys were compared as signed numbers, where
    // UINT64_MAX is -1. "ascending" leaves the low 20 bits zero in each key.
    const Keys orders[] = {
        {"few distinct keys", [&](int, int) { return random() % 5; }},
        {"any 64 bits", [&](int, int) { return random(); }},
        {"only the top byte differs", [&](int, int) { return (random() % 3) << 56 | 0x00FF00FF00FF00FFu; }},
        {"ends of the range", [&](int, int) { return random() % 2 ? UINT64_MAX : std::uint64_t{0}; }},
        {"ascending", [](int n, int) { return static_cast<std::uint64_t>(n) << 20; }},
        {"descending", [](int n, int count) { return static_cast<std::uint64_t>(count - n); }},
        {"all equal", [](int, int) { return std::uint64_t{42}; }},
    };
    for (const Keys& order : orders) {
        // 255 to 257 lie around the number of values a byte can have.
        for (const int count : {0, 1, 2, 3, 255, 256, 257, 5000}) {
            // Data: the row's original position, so that the order of equal keys shows.
            std::vector<std::uint64_t> keys;
            std::vector<LPARAM> data;
            for (int n = 0; n < count; ++n) {
                keys.push_back(order.key(n, count));
                data.push_back(n);
            }
            ListCtrl list;
            fill(list, data);
            if (count > 0)
                list.SetItemState(count - 1, LVIS_FOCUSED, LVIS_FOCUSED);
            // The data value is the row's original position and so the index of its key. The
            // vector stays unsorted and must outlive the sort, as it is captured by reference.
            Keying keying{[&](LPARAM n) { return keys[static_cast<std::size_t>(n)]; }};
            EXPECT_TRUE(list.SortItems(neverAsked, reinterpret_cast<LPARAM>(&keying), keyCallback));
            std::vector<LPARAM> expected = data;
            std::stable_sort(expected.begin(), expected.end(), [&](LPARAM a, LPARAM b) {
                return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
            });
            EXPECT_EQ(dataOf(list), expected) << order.name << ", " << count << " rows";
            // Exactly one call for each row, so none for an empty list and one even for a single
            // row.
            EXPECT_EQ(keying.calls, count) << order.name << ", " << count << " rows";
            if (count > 0) {
                // The focus was put on the last row, whose data is count - 1. It is looked up by
                // that data because its new row depends on the keys; in "descending" it has the
                // smallest key and comes first.
                const int focused = list.GetNextItem(-1, LVNI_FOCUSED);
                ASSERT_GE(focused, 0);
                EXPECT_EQ(list.GetItemData(focused), count - 1) << order.name << ", " << count << " rows";
            }
        }
    }
}

TEST(ListCtrlSort, AKeyFunctionThatChangesTheRowsOrThrowsReordersNothing)
{
    ListCtrl list;
    fill(list, {30, 20, 10, 40});
    // Deletes one row while the keys are being collected. As with the comparison, the deletion
    // stands and the sort is given up with false.
    Keying deleting{[&](LPARAM) {
        if (list.GetItemCount() == 4)
            list.DeleteItem(3);
        return std::uint64_t{0};
    }};
    EXPECT_FALSE(list.SortItems(neverAsked, reinterpret_cast<LPARAM>(&deleting), keyCallback));
    EXPECT_EQ(dataOf(list), (std::vector<LPARAM>{30, 20, 10}));

    Keying throwing{[](LPARAM) -> std::uint64_t { throw std::runtime_error("no key"); }};
    EXPECT_THROW(list.SortItems(neverAsked, reinterpret_cast<LPARAM>(&throwing), keyCallback), std::runtime_error);
    EXPECT_EQ(dataOf(list), (std::vector<LPARAM>{30, 20, 10}));

    // Keys do not stand in for the callback: without one the sort still fails.
    Keying byValue{[](LPARAM data) { return static_cast<std::uint64_t>(data); }};
    EXPECT_FALSE(list.SortItems(nullptr, reinterpret_cast<LPARAM>(&byValue), keyCallback));
    EXPECT_EQ(dataOf(list), (std::vector<LPARAM>{30, 20, 10}));
}

} // namespace

namespace {

// Keys that are only the first part of the order: the callback orders rows of equal keys, and only those.
TEST(ListCtrlSort, RowsOfEqualKeysAreOrderedByTheCallbackWhenTheKeysSaySo)
{
    std::mt19937 random(5);
    for (const int count : {0, 1, 2, 300, 5000}) {
        // Data: value * 100000 + original position; the key is the value's hundreds.
        std::vector<LPARAM> data;
        // Value 1234 at position 7 becomes 123400007. Dividing by 100000 gives back 1234, and by
        // 100 again the key 12, which value 1250 shares, so the callback has to order those two.
        for (int n = 0; n < count; ++n)
            data.push_back(static_cast<LPARAM>(random() % 10000) * 100000 + n);
        ListCtrl list;
        fill(list, data);
        Keying hundreds{[](LPARAM n) { return static_cast<std::uint64_t>(n / 100000 / 100); }};
        Sorting byValue{[&](LPARAM a, LPARAM b) {
            EXPECT_EQ(a / 100000 / 100, b / 100000 / 100) << "asked about rows whose keys differ";
            const LPARAM x = a / 100000;
            const LPARAM y = b / 100000;
            return x < y ? -1 : x > y ? 1 : 0;
        }};
        // The callback reads its own parameter; the key function is told the same one.
        struct Both {
            // There is one sort parameter but two functions in need of state, so its address leads
            // to both and each adapter below picks its own member.
            Sorting sorting;
            Keying keying;
        };
        // Holds copies, so the calls are counted in both.keying and not in hundreds.
        Both both{byValue, hundreds};
        // Neither adapter captures anything; all state comes in through the parameter.
        const auto compare = [](LPARAM a, LPARAM b, LPARAM parameter) {
            return callback(a, b, reinterpret_cast<LPARAM>(&reinterpret_cast<Both*>(parameter)->sorting));
        };
        const auto key = [](LPARAM a, LPARAM parameter) {
            return keyCallback(a, reinterpret_cast<LPARAM>(&reinterpret_cast<Both*>(parameter)->keying));
        };
        // Without askTheCallback, rows of equal keys keep their order and the callback isn't
        // asked, as the tests with neverAsked show.
        EXPECT_TRUE(list.SortItems(compare, reinterpret_cast<LPARAM>(&both), key, KeyTies::askTheCallback));
        std::vector<LPARAM> expected = data;
        // Ordering by hundreds and then by value within them is the same as ordering by value at
        // once; rows of equal value keep their original order.
        std::stable_sort(expected.begin(), expected.end(), [](LPARAM a, LPARAM b) { return a / 100000 < b / 100000; });
        EXPECT_EQ(dataOf(list), expected) << count << " rows";
        EXPECT_EQ(both.keying.calls, count);
    }
}

} // namespace
