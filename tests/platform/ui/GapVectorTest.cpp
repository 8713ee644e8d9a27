/*
 * Checks a sequence container against std::vector and checks the lifetime of its elements. Scripts
 * of insertions, erasures, clearings and assignments run on both containers, which are compared
 * after each step, so a failure appears at the operation that caused it. A second test counts
 * shared owners to see that erased elements are really destroyed.
 */
#include "platform/ui/GapVector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ui::GapVector;

// One step of a script. The index counts for insert and erase; clear and assign leave it at 0.
struct Operation {
    enum Kind { insert, erase, clear, assign } kind;
    std::size_t index = 0;
};

// Reads through size() and operator[], so each comparison also tests indexing on both sides of the
// gap.
std::vector<std::string> contents(const GapVector<std::string>& items)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < items.size(); ++i)
        texts.push_back(items[i]);
    return texts;
}

// Each sequence runs on the gap vector and on a plain vector side by side; after every step both hold
// the same elements in the same order.
TEST(GapVector, HoldsWhatAPlainVectorHoldsAfterEveryInsertionAndErasure)
{
    using enum Operation::Kind;
    struct Case {
        const char* what;
        std::vector<Operation> operations;
    };
    // Indices refer to the elements as they stand at that step. Erasing 0, 1, 2, 3 from a0 to a9
    // thus removes a0, a2, a4 and a6, because each erasure moves the later elements down by one.
    // An index must fit the current size, up to size() for an insertion and below it for an
    // erasure, or the plain vector's behaviour is undefined.
    const Case cases[] = {
        {"appending past the first growth", {{insert, 0}, {insert, 1}, {insert, 2}, {insert, 3}, {insert, 4},
            {insert, 5}, {insert, 6}, {insert, 7}, {insert, 8}, {insert, 9}, {insert, 10}, {insert, 11},
            {insert, 12}, {insert, 13}, {insert, 14}, {insert, 15}, {insert, 16}, {insert, 17}}},
        {"erasing the first again and again", {{assign}, {erase, 0}, {erase, 0}, {erase, 0}, {erase, 0}}},
        {"erasing every other one, top down", {{assign}, {erase, 0}, {erase, 1}, {erase, 2}, {erase, 3}}},
        {"erasing bottom up", {{assign}, {erase, 9}, {erase, 7}, {erase, 3}, {erase, 0}}},
        {"inserting where the last erasure was and far from it",
            {{assign}, {erase, 4}, {insert, 4}, {insert, 0}, {erase, 10}, {insert, 10}, {insert, 2}, {erase, 5}}},
        {"inserting into an emptied one", {{assign}, {clear}, {insert, 0}, {insert, 0}, {erase, 1}, {insert, 1}}},
        {"erasing all and filling again", {{assign}, {erase, 9}, {erase, 0}, {erase, 0}, {erase, 0}, {erase, 0},
            {erase, 0}, {erase, 0}, {erase, 0}, {erase, 0}, {erase, 0}, {insert, 0}, {insert, 1}}},
    };
    for (const Case& c : cases) {
        GapVector<std::string> items;
        std::vector<std::string> expected;
        // Numbers the inserted values v0, v1 and so on within a case, so that no two are alike and
        // a misplaced element can't pass for another.
        int made = 0;
        for (const Operation& operation : c.operations) {
            switch (operation.kind) {
            case insert: {
                const std::string value = "v" + std::to_string(made++);
                items.insert(operation.index, value);
                expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(operation.index), value);
                break;
            }
            case erase:
                items.erase(operation.index);
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(operation.index));
                break;
            case clear:
                items.clear();
                expected.clear();
                break;
            case assign:
                expected.clear();
                // An assignment puts in a0 to a9 and drops what was there; the scripts starting
                // with it count on these ten elements.
                for (int i = 0; i < 10; ++i)
                    expected.push_back("a" + std::to_string(i));
                items.assign(expected);
                break;
            }
            // A fatal assertion, since once the two differ, the later steps would only repeat the
            // failure.
            ASSERT_EQ(contents(items), expected) << c.what;
            ASSERT_EQ(items.empty(), expected.empty()) << c.what;
        }
    }
}

TEST(GapVector, AnErasedElementIsDestroyedAtOnce)
{
    // Its use count tells how many copies exist: one here and one for each copy in the container,
    // so 3 after the insertions.
    const auto held = std::make_shared<int>(1);
    GapVector<std::shared_ptr<int>> items;
    items.insert(0, held);
    items.insert(1, std::make_shared<int>(2));
    items.insert(2, held);
    EXPECT_EQ(held.use_count(), 3);
    // The count must drop from 3 to 2 right away. If an erased slot kept its old value until it
    // was reused, the count would stay at 3.
    items.erase(0);
    EXPECT_EQ(held.use_count(), 2);
    // The last held copy has moved from index 2 to 1 after the first erasure; the element left
    // over is the 2.
    items.erase(1);
    EXPECT_EQ(held.use_count(), 1);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(*items[0], 2);
}

} // namespace
