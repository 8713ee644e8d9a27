/*
 * Checks that a resource module looks resources up by kind and id together and gives null for what
 * was not added.
 */
#include "platform/ui/ResourceModule.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

TEST(ResourceModule, ResourcesAreFoundByKindAndId)
{
    ResourceModule module;
    module.addBitmap(2, Bitmap(96, 16)).addBitmap(3, Bitmap(128, 32)).addAnimation({2, 260, 40, 3, 10});
    ASSERT_NE(module.findBitmap(2), nullptr);
    EXPECT_EQ(module.findBitmap(2)->width(), 96);
    EXPECT_EQ(module.findBitmap(3)->height(), 32);
    EXPECT_EQ(module.findAnimation(2)->width, 260); // each kind has ids of its own
    EXPECT_EQ(module.findBitmap(1), nullptr);
    EXPECT_EQ(module.findDialog(2), nullptr);
    // Adding under id 2 again replaces the bitmap: width 96 becomes 16.
    module.addBitmap(2, Bitmap(16, 16));
    EXPECT_EQ(module.findBitmap(2)->width(), 16);
}

} // namespace
