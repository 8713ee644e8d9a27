#include "platform/ui/ListCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace ui;
using Texts = std::vector<std::u16string>;

// What a list should hold: rows of texts by column (missing texts at the end are empty) and data.
struct ModelRow {
    Texts texts;
    LPARAM data;
};

struct Model {
    std::size_t columns = 0;
    std::vector<ModelRow> rows;
};

int compareData(LPARAM a, LPARAM b, LPARAM)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

// Every text of every row, and the data, column by column up to one column past the last.
void expectSame(const ListCtrl& list, const Model& model, int step)
{
    ASSERT_EQ(list.GetItemCount(), static_cast<int>(model.rows.size())) << "step " << step;
    ASSERT_EQ(list.GetColumnCount(), static_cast<int>(model.columns)) << "step " << step;
    for (std::size_t row = 0; row < model.rows.size(); ++row) {
        const ModelRow& expected = model.rows[row];
        ASSERT_EQ(list.GetItemData(static_cast<int>(row)), expected.data) << "step " << step << " row " << row;
        for (std::size_t column = 0; column <= model.columns; ++column) {
            const std::u16string text = column < expected.texts.size() ? expected.texts[column] : std::u16string();
            ASSERT_EQ(list.GetItemText(static_cast<int>(row), static_cast<int>(column)), text)
                << "step " << step << " row " << row << " column " << column;
        }
    }
}

// The texts a directory listing gives: many alike ("File Folder", sizes, an empty one), many unique (the
// names), and a few long ones, so that replacing texts soon wastes enough room to have the rows' texts
// copied afresh, several times over.
class TextPool {
public:
    explicit TextPool(std::mt19937& random) : random_(random) {}

    std::u16string next()
    {
        switch (random_() % 8) {
        case 0: return u"File Folder";
        case 1: return u"";
        case 2: return std::u16string(1 + random_() % 4, u'1') + u" bytes";
        case 3: return std::u16string(1000 + random_() % 3000, static_cast<char16_t>(u'a' + random_() % 26));
        default: return u"name-" + std::u16string(1, static_cast<char16_t>(u'A' + random_() % 26)) + u"-" + number();
        }
    }

private:
    std::u16string number()
    {
        const std::string digits = std::to_string(made_++);
        return std::u16string(digits.begin(), digits.end());
    }

    std::mt19937& random_;
    int made_ = 0;
};

// A long run of random insertions, deletions, texts set (also beyond a row's room), columns coming and
// going, sorts and clears, on a list and on the plain model side by side: after every step both hold the
// same texts in the same rows.
TEST(ListCtrlTexts, HoldWhatAPlainModelHoldsThroughEveryChange)
{
    std::mt19937 random(19);
    TextPool pool(random);
    ListCtrl list;
    Model model;
    for (const char16_t* heading : {u"Name", u"Size", u"Type", u"Modified"}) {
        list.InsertColumn(static_cast<int>(model.columns), heading, LVCFMT_LEFT, 50);
        ++model.columns;
    }
    LPARAM nextData = 1000;
    for (int step = 0; step < 3000; ++step) {
        const unsigned choice = random() % 100;
        const std::size_t count = model.rows.size();
        if (choice < 25 || count == 0) {
            const std::size_t index = random() % (count + 2); // sometimes beyond the last
            const std::size_t room = random() % (model.columns + 2);
            const std::size_t place = std::min(index, count);
            Texts texts;
            int at = -1;
            if (random() % 2 == 0) {
                texts.push_back(pool.next());
                at = list.InsertItem(static_cast<int>(index), texts[0], 0, room);
            } else {
                // A whole row at once, with no text at all or more than there are columns at times.
                texts.resize(room);
                std::vector<std::u16string_view> views;
                for (std::u16string& text : texts) {
                    text = pool.next();
                    views.push_back(text);
                }
                at = list.InsertItem(static_cast<int>(index), views, 0);
                texts.resize(std::max<std::size_t>(1, std::min(texts.size(), model.columns)));
            }
            ASSERT_EQ(at, static_cast<int>(place));
            list.SetItemData(at, nextData);
            model.rows.insert(model.rows.begin() + static_cast<std::ptrdiff_t>(place), {texts, nextData++});
        } else if (choice < 65) {
            const std::size_t row = random() % count;
            const std::size_t column = random() % model.columns;
            const std::u16string text = pool.next();
            ASSERT_TRUE(list.SetItemText(static_cast<int>(row), static_cast<int>(column), text));
            Texts& texts = model.rows[row].texts;
            if (texts.size() <= column)
                texts.resize(column + 1);
            texts[column] = text;
        } else if (choice < 88) {
            const std::size_t row = random() % count;
            ASSERT_TRUE(list.DeleteItem(static_cast<int>(row)));
            model.rows.erase(model.rows.begin() + static_cast<std::ptrdiff_t>(row));
        } else if (choice < 92 && model.columns < 7) {
            const std::size_t column = random() % (model.columns + 1);
            ASSERT_EQ(list.InsertColumn(static_cast<int>(column), u"new", LVCFMT_LEFT, 10), static_cast<int>(column));
            ++model.columns;
            for (ModelRow& row : model.rows) {
                if (row.texts.size() > column)
                    row.texts.insert(row.texts.begin() + static_cast<std::ptrdiff_t>(column), std::u16string());
            }
        } else if (choice < 96 && model.columns > 2) {
            // Never the first: every row keeps its own text in column 0.
            const std::size_t column = 1 + random() % (model.columns - 1);
            ASSERT_TRUE(list.DeleteColumn(static_cast<int>(column)));
            --model.columns;
            for (ModelRow& row : model.rows) {
                if (row.texts.size() > column)
                    row.texts.erase(row.texts.begin() + static_cast<std::ptrdiff_t>(column));
            }
        } else if (choice < 99) {
            // Data values ascend in insertion order: the sort puts the rows back in that order.
            ASSERT_TRUE(list.SortItems(&compareData, 0));
            std::stable_sort(model.rows.begin(), model.rows.end(),
                             [](const ModelRow& a, const ModelRow& b) { return a.data < b.data; });
        } else if (random() % 8 == 0) {
            ASSERT_TRUE(list.DeleteAllItems());
            model.rows.clear();
        }
        expectSame(list, model, step);
    }
}

// A row whose texts are replaced again and again, among many others, keeps the last of each; so do the
// others, once the waste has made the list copy every row's texts.
TEST(ListCtrlTexts, RowsKeepTheirTextsWhileOneIsRewrittenAgainAndAgain)
{
    ListCtrl list;
    list.InsertColumn(0, u"Name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, u"Modified", LVCFMT_LEFT, 100);
    for (int row = 0; row < 500; ++row) {
        const std::string name = "file " + std::to_string(row);
        list.InsertItem(row, std::u16string(name.begin(), name.end()), 0, 1);
        list.SetItemText(row, 1, u"Sun Jan 06 00:00:00 1980");
    }
    std::u16string last;
    for (int write = 0; write < 5000; ++write) {
        const std::string time = "Mon Jan 07 12:00:" + std::to_string(write % 60) + " " + std::to_string(1980 + write);
        last.assign(time.begin(), time.end());
        ASSERT_TRUE(list.SetItemText(250, 1, last));
    }
    const std::u16string_view texts[] = {u"file -1", u"now"};
    EXPECT_EQ(list.InsertItem(-1, texts, 0), -1);
    EXPECT_EQ(list.GetItemCount(), 500);
    EXPECT_EQ(list.GetItemText(250, 1), last);
    EXPECT_EQ(list.GetItemText(250, 0), u"file 250");
    for (const int row : {0, 249, 251, 499}) {
        const std::string name = "file " + std::to_string(row);
        EXPECT_EQ(list.GetItemText(row, 0), std::u16string(name.begin(), name.end()));
        EXPECT_EQ(list.GetItemText(row, 1), u"Sun Jan 06 00:00:00 1980");
    }
}

} // namespace
