#include "platform/ui/ExplorerImages.h"
#include "platform/ui/ImageList.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace ui;

int opaquePixels(const ImageList& list, int index)
{
    int count = 0;
    for (int y = 0; y < list.imageSize().cy; ++y) {
        for (int x = 0; x < list.imageSize().cx; ++x)
            count += list.isTransparent(index, x, y) ? 0 : 1;
    }
    return count;
}

TEST(ImageList, TheExplorerStripsGiveSixSmallAndFourLargeSquareImages)
{
    struct Case {
        Bitmap strip;
        int size;
        int count;
    };
    const Case cases[] = {{smallImageStrip(), 16, 6}, {largeImageStrip(), 32, 4}};
    for (const Case& test : cases) {
        const ImageList list = ImageList::fromStrip(test.strip, test.size, 6, explorerImageMask);
        EXPECT_EQ(list.GetImageCount(), test.count);
        EXPECT_EQ(list.capacity(), test.count);
        EXPECT_EQ(list.imageSize(), (SIZE{test.size, test.size}));
        for (int index = 0; index < test.count; ++index) {
            // Every picture shows something and leaves some background.
            const int opaque = opaquePixels(list, index);
            EXPECT_GT(opaque, test.size * test.size / 4) << index;
            EXPECT_LT(opaque, test.size * test.size) << index;
            for (int other = 0; other < index; ++other)
                EXPECT_NE(list.image(index), list.image(other)) << index << " and " << other;
        }
    }
}

TEST(ImageList, TheLargePicturesAreTheFirstFourSmallOnesAtTwiceTheSize)
{
    const ImageList small = ImageList::fromStrip(smallImageStrip(), 16, 6, explorerImageMask);
    const ImageList large = ImageList::fromStrip(largeImageStrip(), 32, 6, explorerImageMask);
    for (int index = 0; index < 4; ++index) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(large.image(index).pixel(x, y), small.image(index).pixel(x / 2, y / 2))
                    << "image " << index << " at " << x << "," << y;
        }
    }
}

TEST(ImageList, OnlyTheMaskColourIsTransparent)
{
    Bitmap strip(4, 2, Rgb{0, 0, 0});
    strip.setPixel(1, 0, {1, 0, 0});
    strip.setPixel(2, 1, {255, 255, 255});
    const ImageList list = ImageList::fromStrip(strip, 2, 1, Rgb{0, 0, 0});
    ASSERT_EQ(list.GetImageCount(), 2);
    EXPECT_TRUE(list.isTransparent(0, 0, 0));
    EXPECT_FALSE(list.isTransparent(0, 1, 0)); // nearly black is still a colour
    EXPECT_FALSE(list.isTransparent(1, 0, 1));
    EXPECT_TRUE(list.isTransparent(1, 1, 1));
    EXPECT_THROW(list.isTransparent(2, 0, 0), std::out_of_range);
    EXPECT_THROW(list.isTransparent(0, 2, 0), std::out_of_range);
}

TEST(ImageList, AddingGrowsTheRoomByTheGrowthStep)
{
    ImageList list(16, 16, 4, 6);
    EXPECT_EQ(list.GetImageCount(), 0);
    EXPECT_EQ(list.Add(smallImageStrip(), explorerImageMask), 0);
    EXPECT_EQ(list.capacity(), 10);
    EXPECT_EQ(list.Add(smallImageStrip(), explorerImageMask), 6);
    EXPECT_EQ(list.capacity(), 16);
    EXPECT_EQ(list.GetImageCount(), 12);
    EXPECT_EQ(list.image(7), list.image(1));

    EXPECT_EQ(list.Add(largeImageStrip(), explorerImageMask), -1); // another height
    EXPECT_EQ(list.Add(Bitmap(15, 16), explorerImageMask), -1);     // narrower than one image
    EXPECT_EQ(list.Add(Bitmap(40, 16), explorerImageMask), 12);     // the rest of 8 pixels is left out
    EXPECT_EQ(list.GetImageCount(), 14);
    EXPECT_THROW(ImageList(0, 16, 1, 1), std::invalid_argument);
}

} // namespace
