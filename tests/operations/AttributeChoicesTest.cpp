#include "operations/AttributeChoices.h"

#include <gtest/gtest.h>

namespace operations {
namespace {

TEST(AttributeChoices, EachGroupMapsItsIndexAndFallsBackToItsDefault)
{
    struct Case {
        int mask, buffering, cleanUp;
        com::ULONG word;
    };
    const Case cases[] = {
        {0, 1, 0, 0x000100FF}, // the dialog's defaults
        {1, 0, 1, 0x0100007F},
        {2, 1, 2, 0x020100BF},
        {3, 0, 3, 0x03000037},
        {4, 1, 0, 0x0001001F},
        // Nothing checked, or an index beyond the group: unrestricted, allow, close.
        {-1, -1, -1, 0x000100FF},
        {5, 2, 4, 0x000100FF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(attributesFromChoices(c.mask, c.buffering, c.cleanUp).word(), c.word)
            << c.mask << " " << c.buffering << " " << c.cleanUp;
}

} // namespace
} // namespace operations
