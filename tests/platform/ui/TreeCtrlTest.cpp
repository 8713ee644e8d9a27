#include "ui/NotifyRecorder.h"

#include "platform/ui/TreeCtrl.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace ui;
using Lines = std::vector<std::string>;

std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// A tree of identifier 205 under a recording parent. Items are named by their texts, and each carries
// the data 10 times its number in insertion order.
class TreeCtrlTest : public ::testing::Test {
protected:
    explicit TreeCtrlTest(SortedSiblings::Shape indexShape = {})
        : parent([this](const win::NMHDR& header) { return describe(header); }), tree(indexShape)
    {
        tree.create(parent.hwnd(), 205);
        tree.MoveWindow(0, 0, 200, 200);
    }

    HTREEITEM add(const std::string& text, HTREEITEM under = TVI_ROOT, HTREEITEM after = TVI_LAST)
    {
        HTREEITEM item = tree.InsertItem(std::u16string(text.begin(), text.end()), under, after);
        EXPECT_NE(item, nullptr) << text;
        names[item] = text;
        tree.SetItemData(item, static_cast<LPARAM>(10 * names.size()));
        return item;
    }

    std::string name(HTREEITEM item) const
    {
        if (!item)
            return "none";
        auto found = names.find(item);
        return found == names.end() ? "?" : found->second;
    }

    std::string describe(const win::NMHDR& header)
    {
        EXPECT_EQ(header.hwndFrom, tree.hwnd());
        EXPECT_EQ(header.idFrom, 205u);
        switch (header.code) {
        case TVN_SELCHANGED: {
            const auto& info = reinterpret_cast<const NMTREEVIEW&>(header);
            const char* action = info.action == TVC_BYMOUSE ? "mouse" : info.action == TVC_UNKNOWN ? "unknown" : "?";
            auto item = [&](const TVITEM& i) {
                return i.hItem ? name(i.hItem) + "/" + std::to_string(i.lParam) : std::string("none");
            };
            return std::string("selchanged ") + action + " " + item(info.itemOld) + " -> " + item(info.itemNew);
        }
        case TVN_KEYDOWN:
            return "keydown " + std::to_string(reinterpret_cast<const NMTVKEYDOWN&>(header).wVKey);
        case NM_DBLCLK:
            return "dblclk";
        case NM_RCLICK:
            return "rclick";
        default:
            return "code " + std::to_string(header.code);
        }
    }

    // The texts of the children of `under`, in sibling order.
    std::vector<std::string> children(HTREEITEM under = TVI_ROOT) const
    {
        std::vector<std::string> texts;
        for (HTREEITEM item = tree.GetChildItem(under); item; item = tree.GetNextSiblingItem(item))
            texts.push_back(narrow(tree.GetItemText(item)));
        return texts;
    }

    uitest::NotifyRecorder parent;
    TreeCtrl tree;
    std::map<HTREEITEM, std::string> names;
};

TEST_F(TreeCtrlTest, SortedInsertionComparesWithoutCaseAndGoesBeforeTheFirstGreaterSibling)
{
    struct Step {
        const char* text;
        HTREEITEM after;
        std::vector<std::string> order;
    };
    const Step steps[] = {
        {"beta", TVI_SORT, {"beta"}},
        {"Alpha", TVI_SORT, {"Alpha", "beta"}},
        {"gamma", TVI_SORT, {"Alpha", "beta", "gamma"}},
        // Equal without case: behind the ones already there.
        {"alpha", TVI_SORT, {"Alpha", "alpha", "beta", "gamma"}},
        {"BETA", TVI_SORT, {"Alpha", "alpha", "beta", "BETA", "gamma"}},
        {"zulu", TVI_FIRST, {"zulu", "Alpha", "alpha", "beta", "BETA", "gamma"}},
        {"a", TVI_LAST, {"zulu", "Alpha", "alpha", "beta", "BETA", "gamma", "a"}},
        // The siblings are out of order now: the first greater one decides, not the neighbours.
        {"delta", TVI_SORT, {"delta", "zulu", "Alpha", "alpha", "beta", "BETA", "gamma", "a"}},
        {"zz", TVI_SORT, {"delta", "zulu", "Alpha", "alpha", "beta", "BETA", "gamma", "a", "zz"}},
        {"x", TVI_SORT, {"delta", "x", "zulu", "Alpha", "alpha", "beta", "BETA", "gamma", "a", "zz"}},
    };
    HTREEITEM root = add("root");
    for (const Step& step : steps) {
        add(step.text, root, step.after);
        EXPECT_EQ(children(root), step.order) << "after inserting " << step.text;
    }
}

// Renaming and deleting children keeps the sorted insertions right: equal texts (without case) stay in
// sibling order, and a rename that breaks the order makes the first greater sibling decide again.
TEST_F(TreeCtrlTest, SortedInsertionStaysRightThroughRenamesAndDeletions)
{
    struct Step {
        const char* action; // "sort", "rename" (the first child with text `from`) or "delete"
        const char* from;
        const char* text;
        std::vector<std::string> order;
    };
    const Step steps[] = {
        {"sort", "", "ab", {"ab"}},
        {"sort", "", "AB", {"ab", "AB"}},
        {"sort", "", "x", {"ab", "AB", "x"}},
        // Still in order: the renamed item keeps its place, behind its equals.
        {"rename", "x", "Ab", {"ab", "AB", "Ab"}},
        {"sort", "", "aB", {"ab", "AB", "Ab", "aB"}},
        {"rename", "ab", "AA", {"AA", "AB", "Ab", "aB"}},
        {"sort", "", "aa", {"AA", "aa", "AB", "Ab", "aB"}},
        {"delete", "AB", "", {"AA", "aa", "Ab", "aB"}},
        {"sort", "", "ab", {"AA", "aa", "Ab", "aB", "ab"}},
        {"sort", "", "A", {"A", "AA", "aa", "Ab", "aB", "ab"}},
        // Out of order now.
        {"rename", "aa", "zz", {"A", "AA", "zz", "Ab", "aB", "ab"}},
        {"sort", "", "b", {"A", "AA", "b", "zz", "Ab", "aB", "ab"}},
        {"delete", "zz", "", {"A", "AA", "b", "Ab", "aB", "ab"}},
        // No sibling is greater than "B" without case: it goes last, not next to "b".
        {"sort", "", "B", {"A", "AA", "b", "Ab", "aB", "ab", "B"}},
    };
    HTREEITEM root = add("root");
    auto childNamed = [&](const char* text) {
        for (HTREEITEM item = tree.GetChildItem(root); item; item = tree.GetNextSiblingItem(item)) {
            if (narrow(tree.GetItemText(item)) == text)
                return item;
        }
        ADD_FAILURE() << "no child " << text;
        return HTREEITEM{};
    };
    for (const Step& step : steps) {
        const std::string action = step.action;
        if (action == "sort")
            add(step.text, root, TVI_SORT);
        else if (action == "rename")
            EXPECT_TRUE(tree.SetItemText(
                childNamed(step.from), std::u16string(step.text, step.text + std::strlen(step.text))));
        else
            EXPECT_TRUE(tree.DeleteItem(childNamed(step.from)));
        EXPECT_EQ(children(root), step.order) << "after " << step.action << " " << step.from << " " << step.text;
    }

    // Once all children went, the next ones are in order again.
    while (HTREEITEM child = tree.GetChildItem(root))
        tree.DeleteItem(child);
    add("m", root, TVI_SORT);
    add("a", root, TVI_SORT);
    add("M", root, TVI_SORT);
    EXPECT_EQ(children(root), (std::vector<std::string>{"a", "m", "M"}));
}

// A phone lists names by their code units, capitals first; sorted without case they interleave, and names
// equal without case stand in the order they came.
TEST_F(TreeCtrlTest, NamesInThePhonesOrderGoWhereAStableSortWithoutCasePutsThem)
{
    std::vector<std::string> listed;
    for (const char* stem : {"readme", "Data", "photos", "Music", "x"}) {
        std::string name = stem;
        for (int variant = 0; variant < 4; ++variant) {
            for (std::size_t i = 0; i < name.size(); ++i)
                name[i] = static_cast<char>((variant >> (i % 2)) & 1 ? std::toupper(name[i]) : std::tolower(name[i]));
            for (int n = 0; n < 30; ++n)
                listed.push_back(name + std::to_string(n % 12));
        }
    }
    std::sort(listed.begin(), listed.end());
    HTREEITEM root = add("root");
    for (const std::string& name : listed)
        tree.InsertItem(std::u16string(name.begin(), name.end()), root, TVI_SORT);

    const auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    std::vector<std::string> expected = listed;
    std::stable_sort(expected.begin(), expected.end(),
        [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    EXPECT_EQ(children(root), expected);
}

// The sorted index of a parent's children, in nodes of the default size and in nodes so small that a few
// hundred children make it many levels deep (splits and emptied nodes at every level).
class TreeIndexShapeTest : public TreeCtrlTest, public ::testing::WithParamInterface<SortedSiblings::Shape> {
protected:
    TreeIndexShapeTest() : TreeCtrlTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Shapes, TreeIndexShapeTest,
    ::testing::Values(SortedSiblings::Shape{}, SortedSiblings::Shape{2, 2}, SortedSiblings::Shape{3, 2},
        SortedSiblings::Shape{5, 3}),
    [](const ::testing::TestParamInfo<SortedSiblings::Shape>& info) {
        return "leaf" + std::to_string(info.param.leafEntries) + "inner" + std::to_string(info.param.innerChildren);
    });

// Against a plain model of the rules (a sorted insertion goes in front of the first sibling whose text is
// greater without case; other insertions go where they are told; a rename keeps the place): many siblings
// with texts that are equal without case or share their first units (up to nine, and texts that differ
// only by a trailing U+0000), through insertions of every kind, renames and deletions, in rounds that
// start from no children.
TEST_P(TreeIndexShapeTest, SiblingsStandWhereAPlainModelOfTheRulesPutsThem)
{
    struct Sibling {
        HTREEITEM item;
        std::string text;
    };
    const auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const auto upper = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string stems[] = {"a", "A", "ab", "aB", "abcd", "ABCD", "abcde", "abcdE", "abcdf", "abc", "b", "B",
        "zz", "", "abcdefgh", "ABCDEFGH", "abcdefghi", "abcdefgHJ", "abcdefgi", std::string("ab\0", 3),
        std::string("abcdefg\0", 8), std::string("abcdefgh\0", 9)};
    std::mt19937 random(19);
    const auto someText = [&] {
        std::string text = stems[random() % std::size(stems)];
        if (random() % 3 == 0)
            text += std::to_string(random() % 10);
        return text;
    };
    const auto u16 = [](const std::string& text) { return std::u16string(text.begin(), text.end()); };

    HTREEITEM parentItem = add("parent");
    std::vector<Sibling> model;
    const auto check = [&](const std::string& after) {
        std::vector<HTREEITEM> expected;
        for (const Sibling& sibling : model)
            expected.push_back(sibling.item);
        std::vector<HTREEITEM> actual;
        for (HTREEITEM item = tree.GetChildItem(parentItem); item; item = tree.GetNextSiblingItem(item))
            actual.push_back(item);
        ASSERT_EQ(actual, expected) << "after " << after;
    };
    // Per round: the share (in 1000) of insertions that ignore the order, and the number of steps.
    const std::pair<unsigned, int> rounds[] = {{0, 1500}, {2, 1500}, {30, 600}};
    for (const auto& [unordered, steps] : rounds) {
        for (int step = 0; step < steps; ++step) {
            const unsigned action = random() % 1000;
            const std::string text = someText();
            if (action < unordered) {
                // First, last or behind a given sibling, whatever the order.
                const std::size_t place = random() % (model.size() + 1);
                HTREEITEM after = place == 0 ? TVI_FIRST : place == model.size() ? TVI_LAST : model[place - 1].item;
                HTREEITEM item = tree.InsertItem(u16(text), parentItem, after);
                ASSERT_NE(item, nullptr);
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(place), {item, text});
            } else if (action < 60 && !model.empty()) {
                // First, last or behind a given sibling with the text of a neighbour: the order holds.
                const std::size_t place = random() % (model.size() + 1);
                HTREEITEM after = place == 0 ? TVI_FIRST : place == model.size() ? TVI_LAST : model[place - 1].item;
                const std::string chosen = place == 0 ? model.front().text : model[place - 1].text;
                HTREEITEM item = tree.InsertItem(u16(chosen), parentItem, after);
                ASSERT_NE(item, nullptr);
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(place), {item, chosen});
            } else if (action < 700) {
                HTREEITEM item = tree.InsertItem(u16(text), parentItem, TVI_SORT);
                ASSERT_NE(item, nullptr);
                const auto greater = std::find_if(model.begin(), model.end(),
                    [&](const Sibling& sibling) { return lower(sibling.text) > lower(text); });
                model.insert(greater, {item, text});
            } else if (action < 720 && !model.empty()) {
                // Where the order is kept, only the case changes.
                Sibling& renamed = model[random() % model.size()];
                const std::string newText = unordered ? text : upper(renamed.text);
                ASSERT_TRUE(tree.SetItemText(renamed.item, u16(newText)));
                renamed.text = newText;
            } else if (!model.empty()) {
                const std::size_t gone = random() % model.size();
                ASSERT_TRUE(tree.DeleteItem(model[gone].item));
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(gone));
            }
            if (step % 25 == 0)
                check("step " + std::to_string(step));
        }
        check("the round");
        while (!model.empty()) {
            ASSERT_TRUE(tree.DeleteItem(model.back().item));
            model.pop_back();
        }
    }
}

// A handle names one item for good: neither a place used again nor a new exploration after DeleteAllItems
// hands out a value that named an item before, and the old values find nothing.
TEST_F(TreeCtrlTest, HandlesOfDeletedItemsFindNothingAndAreNeverHandedOutAgain)
{
    std::set<HTREEITEM> seen;
    std::vector<HTREEITEM> gone;
    const auto insert = [&](HTREEITEM under) {
        HTREEITEM item = tree.InsertItem(u"x", under, TVI_SORT);
        EXPECT_TRUE(seen.insert(item).second) << "handed out twice";
        return item;
    };
    for (int round = 0; round < 3; ++round) {
        HTREEITEM top = insert(TVI_ROOT);
        std::vector<HTREEITEM> children;
        for (int n = 0; n < 1500; ++n)
            children.push_back(insert(top));
        for (std::size_t n = 0; n < children.size(); n += 2) {
            EXPECT_TRUE(tree.DeleteItem(children[n]));
            gone.push_back(children[n]);
        }
        for (int n = 0; n < 700; ++n)
            insert(top);
        if (round == 1) {
            EXPECT_TRUE(tree.DeleteItem(top));
        } else {
            EXPECT_TRUE(tree.DeleteAllItems());
        }
        gone.push_back(top);
        EXPECT_EQ(tree.GetCount(), 0u);
    }
    for (HTREEITEM item : gone) {
        EXPECT_EQ(tree.GetItemText(item), u"");
        EXPECT_FALSE(tree.SetItemData(item, 1));
        EXPECT_EQ(tree.GetChildItem(item), nullptr);
    }
}

TEST_F(TreeCtrlTest, InsertsBehindASiblingAndWalksTheFamily)
{
    HTREEITEM a = add("a");
    HTREEITEM c = add("c");
    HTREEITEM b = add("b", TVI_ROOT, a);
    HTREEITEM b1 = add("b1", b);
    HTREEITEM b2 = add("b2", b);
    EXPECT_EQ(children(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(tree.GetRootItem(), a);
    EXPECT_EQ(tree.GetChildItem(nullptr), a);
    EXPECT_EQ(tree.GetNextSiblingItem(a), b);
    EXPECT_EQ(tree.GetPrevSiblingItem(c), b);
    EXPECT_EQ(tree.GetPrevSiblingItem(a), nullptr);
    EXPECT_EQ(tree.GetNextSiblingItem(c), nullptr);
    EXPECT_EQ(tree.GetChildItem(b), b1);
    EXPECT_EQ(tree.GetNextSiblingItem(b1), b2);
    EXPECT_EQ(tree.GetParentItem(b2), b);
    EXPECT_EQ(tree.GetParentItem(b), nullptr);
    EXPECT_TRUE(tree.ItemHasChildren(b));
    EXPECT_FALSE(tree.ItemHasChildren(c));
    EXPECT_EQ(tree.GetCount(), 5u);

    // A place that is not a child of the parent, and a parent that is not an item.
    EXPECT_EQ(tree.InsertItem(u"x", b, a), nullptr);
    EXPECT_EQ(tree.InsertItem(u"x", reinterpret_cast<HTREEITEM>(999999)), nullptr);
    EXPECT_EQ(tree.GetCount(), 5u);
}

TEST_F(TreeCtrlTest, KeepsTextDataAndImagesAndNeverReusesAHandle)
{
    HTREEITEM item = tree.InsertItem(u"dir", 0, 2);
    int image = -1;
    int selected = -1;
    ASSERT_TRUE(tree.GetItemImage(item, image, selected));
    EXPECT_EQ(image, 0);
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(tree.SetItemImage(item, 4, 4));
    EXPECT_TRUE(tree.SetItemData(item, 1234));
    EXPECT_TRUE(tree.SetItemText(item, u"renamed"));
    ASSERT_TRUE(tree.GetItemImage(item, image, selected));
    EXPECT_EQ(image, 4);
    EXPECT_EQ(selected, 4);
    EXPECT_EQ(tree.GetItemData(item), 1234);
    EXPECT_EQ(tree.GetItemText(item), u"renamed");

    EXPECT_TRUE(tree.DeleteItem(item));
    HTREEITEM next = tree.InsertItem(u"dir");
    EXPECT_NE(next, item);
    EXPECT_EQ(tree.GetItemText(item), u"");
    EXPECT_EQ(tree.GetItemData(item), 0);
    EXPECT_FALSE(tree.SetItemText(item, u"x"));
    EXPECT_FALSE(tree.GetItemImage(item, image, selected));
    EXPECT_FALSE(tree.DeleteItem(item));
    EXPECT_FALSE(tree.SelectItem(item));
}

TEST_F(TreeCtrlTest, SelectionChangesReachTheParentWithBothItemsAndTheirData)
{
    HTREEITEM a = add("a");
    HTREEITEM a1 = add("a1", a);
    HTREEITEM b = add("b");

    EXPECT_TRUE(tree.SelectItem(a));
    EXPECT_TRUE(tree.SelectItem(a)); // already selected: nothing is sent
    EXPECT_TRUE(tree.SelectItem(a1));
    EXPECT_TRUE(tree.SelectItem(b));
    EXPECT_TRUE(tree.SelectItem(nullptr));
    EXPECT_EQ(parent.take(), (Lines{"selchanged unknown none -> a/10", "selchanged unknown a/10 -> a1/20",
                                    "selchanged unknown a1/20 -> b/30", "selchanged unknown b/30 -> none"}));
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    // Selecting a1 made it visible.
    EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED), TVIS_EXPANDED);
}

TEST_F(TreeCtrlTest, TheParentSeesTheNewStateWhileItHearsTheChange)
{
    HTREEITEM a = add("a");
    HTREEITEM b = add("b");
    tree.SelectItem(a);
    bool checked = false;
    parent.onNotify = [&](const win::NMHDR&) {
        EXPECT_EQ(tree.GetSelectedItem(), b);
        EXPECT_EQ(tree.GetItemState(b, TVIS_SELECTED), TVIS_SELECTED);
        EXPECT_EQ(tree.GetItemState(a, TVIS_SELECTED), 0u);
        checked = true;
    };
    tree.SelectItem(b);
    EXPECT_TRUE(checked);
}

TEST_F(TreeCtrlTest, DeletingTheSelectionMovesItToANeighbourFirst)
{
    struct Case {
        const char* selected;
        const char* deleted;
        Lines notices;
        const char* selectedAfter;
    };
    // root { a { a1, a2 }, b, c { c1 } }
    const Case cases[] = {
        {"a2", "a", {"selchanged unknown a2/40 -> b/50"}, "b"},      // the next sibling of the deleted item
        {"c", "c", {"selchanged unknown c/60 -> b/50"}, "b"},        // the previous one for the last child
        {"c1", "c1", {"selchanged unknown c1/70 -> c/60"}, "c"},     // the parent for a lone child
        {"root", "root", {"selchanged unknown root/10 -> none"}, "none"}, // none for a lone top-level item
        {"b", "a", {}, "b"},                                          // the selection is elsewhere
    };
    for (const Case& test : cases) {
        tree.DeleteAllItems();
        names.clear();
        HTREEITEM root = add("root");
        HTREEITEM a = add("a", root);
        add("a1", a);
        add("a2", a);
        add("b", root);
        HTREEITEM c = add("c", root);
        add("c1", c);
        auto byName = [&](const std::string& wanted) {
            for (const auto& [item, text] : names)
                if (text == wanted)
                    return item;
            return HTREEITEM{};
        };
        tree.SelectItem(byName(test.selected));
        parent.take();
        HTREEITEM deleted = byName(test.deleted);
        const UINT before = tree.GetCount();
        // While the parent hears the change, the doomed subtree is still whole.
        parent.onNotify = [&](const win::NMHDR&) {
            EXPECT_EQ(tree.GetCount(), before);
            EXPECT_EQ(narrow(tree.GetItemText(deleted)), test.deleted);
        };
        EXPECT_TRUE(tree.DeleteItem(deleted));
        parent.onNotify = nullptr;
        EXPECT_EQ(parent.take(), test.notices) << test.selected << " / " << test.deleted;
        EXPECT_EQ(name(tree.GetSelectedItem()), test.selectedAfter);
        EXPECT_EQ(tree.GetItemText(deleted), u"");
    }
    EXPECT_EQ(children(tree.GetRootItem()), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(tree.GetCount(), 4u);
}

TEST_F(TreeCtrlTest, DeletingAllItemsClearsTheSelectionWithANotice)
{
    HTREEITEM a = add("a");
    add("a1", a);
    tree.SelectItem(a);
    tree.SelectDropTarget(a);
    parent.take();
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(parent.take(), (Lines{"selchanged unknown a/10 -> none"}));
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetRootItem(), nullptr);
    EXPECT_EQ(tree.GetDropHilightItem(), nullptr);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_TRUE(parent.take().empty());
}

TEST_F(TreeCtrlTest, AParentThatDeletesTheItemWhileItHearsTheChangeIsHarmless)
{
    HTREEITEM a = add("a");
    add("a1", a);
    HTREEITEM b = add("b");
    tree.SelectItem(a);
    parent.onNotify = [&](const win::NMHDR&) {
        parent.onNotify = nullptr;
        tree.DeleteItem(a);
    };
    EXPECT_TRUE(tree.DeleteItem(a));
    EXPECT_EQ(tree.GetCount(), 1u);
    EXPECT_EQ(tree.GetSelectedItem(), b);
}

TEST_F(TreeCtrlTest, ExpandingNeedsChildrenAndCollapsingMovesAHiddenSelectionUp)
{
    HTREEITEM a = add("a");
    HTREEITEM a1 = add("a1", a);
    HTREEITEM leaf = add("leaf");
    EXPECT_FALSE(tree.Expand(leaf, TVE_EXPAND));
    EXPECT_EQ(tree.GetItemState(leaf, TVIS_EXPANDED), 0u);
    EXPECT_FALSE(tree.Expand(a, 0));

    EXPECT_TRUE(tree.Expand(a, TVE_EXPAND));
    EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED), TVIS_EXPANDED);
    EXPECT_TRUE(tree.Expand(a, TVE_TOGGLE));
    EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED), 0u);

    tree.SelectItem(a1);
    parent.take();
    EXPECT_TRUE(tree.Expand(a, TVE_COLLAPSE));
    EXPECT_EQ(parent.take(), (Lines{"selchanged unknown a1/20 -> a/10"}));

    // An item whose last child goes is no longer expanded.
    tree.Expand(a, TVE_EXPAND);
    tree.DeleteItem(a1);
    EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED | TVIS_SELECTED), TVIS_SELECTED);
}

TEST_F(TreeCtrlTest, HitTestingFindsRowsInVisibleOrder)
{
    HTREEITEM a = add("a");
    add("a1", a);
    HTREEITEM a2 = add("a2", a);
    add("a2x", a2); // a2 stays collapsed
    add("b");
    tree.Expand(a, TVE_EXPAND);
    struct Case {
        POINT point;
        const char* item;
        UINT flags;
    };
    const Case cases[] = {
        {{5, 0}, "a", TVHT_ONITEM},
        {{199, 17}, "a", TVHT_ONITEM},
        {{0, 18}, "a1", TVHT_ONITEM},
        {{50, 40}, "a2", TVHT_ONITEM},
        {{50, 54}, "b", TVHT_ONITEM}, // a2's child is hidden
        {{50, 72}, "none", TVHT_NOWHERE},
        {{50, -1}, "none", TVHT_ABOVE},
        {{50, 200}, "none", TVHT_BELOW},
        {{-1, 5}, "none", TVHT_TOLEFT},
        {{200, 300}, "none", TVHT_BELOW | TVHT_TORIGHT},
    };
    for (const Case& test : cases) {
        UINT flags = 0;
        EXPECT_EQ(name(tree.HitTest(test.point, &flags)), test.item) << test.point.x << "," << test.point.y;
        EXPECT_EQ(flags, test.flags) << test.point.x << "," << test.point.y;
    }
}

TEST_F(TreeCtrlTest, EnsureVisibleExpandsAndScrollsAsLittleAsItMust)
{
    tree.MoveWindow(0, 0, 200, 3 * TreeCtrl::itemHeight); // three rows
    HTREEITEM a = add("a");
    HTREEITEM a1 = add("a1", a);
    HTREEITEM b = add("b");
    add("c");
    HTREEITEM d = add("d");

    // a1 was hidden: its parent opens, and it is in the third row already.
    EXPECT_EQ(tree.EnsureVisible(a1), win::TRUE);
    EXPECT_TRUE(tree.GetItemState(a, TVIS_EXPANDED));
    EXPECT_EQ(name(tree.GetFirstVisibleItem()), "a");

    // d is the fifth row: the tree scrolls down by two, and hit tests follow.
    tree.EnsureVisible(d);
    EXPECT_EQ(name(tree.GetFirstVisibleItem()), "b");
    EXPECT_EQ(name(tree.HitTest({5, 2 * TreeCtrl::itemHeight})), "d");
    EXPECT_EQ(name(tree.GetPrevVisibleItem(b)), "a1");
    EXPECT_EQ(name(tree.GetPrevVisibleItem(a1)), "a");
    EXPECT_EQ(name(tree.GetPrevVisibleItem(a)), "none");

    // Back up to the top: the item becomes the first row.
    tree.EnsureVisible(a);
    EXPECT_EQ(name(tree.GetFirstVisibleItem()), "a");
    EXPECT_EQ(tree.EnsureVisible(nullptr), win::FALSE);
}

TEST_F(TreeCtrlTest, MouseAndKeysGetTheDefaultHandling)
{
    HTREEITEM a = add("a");
    add("a1", a);
    add("b");
    win::SetFocus(nullptr);
    win::SendMessageW(tree.hwnd(), win::WM_LBUTTONDOWN, 0, win::MAKELPARAM(10, 20)); // the second row: b
    EXPECT_EQ(win::GetFocus(), tree.hwnd());
    win::SendMessageW(tree.hwnd(), win::WM_LBUTTONDOWN, 0, win::MAKELPARAM(10, 100)); // below the rows
    win::SendMessageW(tree.hwnd(), win::WM_RBUTTONDOWN, 0, win::MAKELPARAM(10, 2));   // a: not selected
    win::SendMessageW(tree.hwnd(), win::WM_LBUTTONDBLCLK, 0, win::MAKELPARAM(10, 2)); // a: expands
    EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED), TVIS_EXPANDED);
    parent.answer = [](const win::NMHDR& header) { return header.code == NM_DBLCLK ? 1 : 0; };
    win::SendMessageW(tree.hwnd(), win::WM_LBUTTONDBLCLK, 0, win::MAKELPARAM(10, 2)); // handled by the parent
    EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED), TVIS_EXPANDED);
    win::SendMessageW(tree.hwnd(), win::WM_KEYDOWN, win::VK_DELETE, 0);
    EXPECT_EQ(parent.take(), (Lines{"selchanged mouse none -> b/30", "rclick", "selchanged mouse b/30 -> a/10",
                                    "dblclk", "dblclk", "keydown 46"}));
    win::SetFocus(nullptr);
}

TEST_F(TreeCtrlTest, TheDropTargetIsOneItemAndGoesWithIt)
{
    HTREEITEM a = add("a");
    HTREEITEM b = add("b");
    EXPECT_TRUE(tree.SelectDropTarget(a));
    EXPECT_TRUE(tree.SelectDropTarget(b));
    EXPECT_EQ(tree.GetDropHilightItem(), b);
    EXPECT_EQ(tree.GetItemState(a, TVIS_DROPHILITED), 0u);
    EXPECT_EQ(tree.GetItemState(b, TVIS_DROPHILITED), TVIS_DROPHILITED);
    tree.DeleteItem(b);
    EXPECT_EQ(tree.GetDropHilightItem(), nullptr);
    EXPECT_TRUE(parent.take().empty());
}

// Far deeper than any stack would allow a recursion over the levels.
TEST_F(TreeCtrlTest, AVeryDeepTreeIsSelectedAndDeletedWithoutRecursion)
{
    constexpr int depth = 200000;
    HTREEITEM top = tree.InsertItem(u"0");
    HTREEITEM item = top;
    for (int level = 1; level < depth; ++level)
        item = tree.InsertItem(u"level", item);
    EXPECT_TRUE(tree.SelectItem(item)); // expands every ancestor
    HTREEITEM tenth = top;
    for (int level = 0; level < 10; ++level)
        tenth = tree.GetChildItem(tenth);
    EXPECT_EQ(tree.HitTest({5, 10 * TreeCtrl::itemHeight}), tenth);
    EXPECT_EQ(tree.GetCount(), static_cast<UINT>(depth));
    EXPECT_TRUE(tree.DeleteItem(top));
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
}

// Each insertion and deletion compares a bounded number of texts, or a few per doubling of the siblings;
// a walk over the siblings would compare about half of them each time.
TEST_F(TreeCtrlTest, ManyChildrenAreAppendedAndDeletedWithoutAWalkOverTheSiblings)
{
    constexpr int count = 20000;
    HTREEITEM appended = tree.InsertItem(u"appended");
    HTREEITEM ascending = tree.InsertItem(u"ascending");
    HTREEITEM descending = tree.InsertItem(u"descending");
    HTREEITEM shuffled = tree.InsertItem(u"shuffled");
    auto entry = [](int n) {
        std::string digits = std::to_string(n);
        digits.insert(0, 6 - digits.size(), '0');
        return u"Entry" + std::u16string(digits.begin(), digits.end());
    };
    std::vector<int> order(count);
    for (int n = 0; n < count; ++n)
        order[static_cast<std::size_t>(n)] = n;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    const std::size_t before = tree.sortComparisons();
    for (int n = 0; n < count; ++n) {
        tree.InsertItem(entry(n), appended, TVI_LAST);
        tree.InsertItem(entry(n), ascending, TVI_SORT);
        // Names arriving in falling order go to the front each time.
        tree.InsertItem(entry(count - 1 - n), descending, TVI_SORT);
        // And in no order, each into the middle somewhere.
        tree.InsertItem(entry(order[static_cast<std::size_t>(n)]), shuffled, TVI_SORT);
    }
    EXPECT_EQ(tree.GetCount(), static_cast<UINT>(4 * count + 4));
    for (HTREEITEM sorted : {ascending, descending, shuffled}) {
        int walked = 0;
        std::u16string previous;
        for (HTREEITEM item = tree.GetChildItem(sorted); item; item = tree.GetNextSiblingItem(item), ++walked) {
            EXPECT_LT(previous, tree.GetItemText(item));
            previous = tree.GetItemText(item);
        }
        EXPECT_EQ(walked, count);
    }
    int walked = 0;
    for (HTREEITEM item = tree.GetChildItem(appended); item; item = tree.GetNextSiblingItem(item))
        ++walked;
    EXPECT_EQ(walked, count);
    // Single children taken out one by one look their entries up in the index.
    for (int n = 0; n < count; n += 2)
        ASSERT_TRUE(tree.DeleteItem(tree.GetChildItem(shuffled)));
    tree.DeleteItem(appended);
    tree.DeleteItem(ascending);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetCount(), 0u);
    // Per operation: for each of the two look-ups an insertion into the middle makes (its place, then its
    // entry in the index), a binary search over the siblings, and a few comparisons with neighbours.
    const std::size_t operations = 4 * count + count / 2;
    const std::size_t perOperation = 4 * static_cast<std::size_t>(std::bit_width(static_cast<unsigned>(count))) + 8;
    EXPECT_LE(tree.sortComparisons() - before, operations * perOperation);
}

} // namespace
