/*
 * Tests a list of equally sized images cut from strips, with one mask colour making pixels
 * transparent. Strips come in through fromStrip or Add, and the tests read back counts, room,
 * pixels and the index of the first image added.
 */
#include "platform/ui/ImageList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace {

using namespace ui;

// A strip of `count` square images, each told apart by its index in its top left pixel.
Bitmap markedStrip(int count, int size)
{
    // The mark is n + 1 so that even image 0 differs from an Rgb{} pixel. Being a byte, it tells
    // at most 255 images apart.
    Bitmap result(count * size, size);
    for (int n = 0; n < count; ++n)
        result.setPixel(n * size, 0, Rgb{static_cast<std::uint8_t>(n + 1), 0, 0});
    return result;
}

TEST(ImageList, AStripIsCutIntoImagesAsHighAsItWithRoomForThem)
{
    const ImageList list = ImageList::fromStrip(markedStrip(6, 16), 16, 6, Rgb{});
    EXPECT_EQ(list.GetImageCount(), 6);
    EXPECT_EQ(list.capacity(), 6);
    EXPECT_EQ(list.imageSize(), (SIZE{16, 16}));
    // Image 5 covers the columns from 5 * 16 = 80 up to 96.
    EXPECT_EQ(list.image(5), markedStrip(6, 16).copy({80, 0, 96, 16}));
}

TEST(ImageList, OnlyTheMaskColourIsTransparent)
{
    Bitmap strip(4, 2, Rgb{0, 0, 0});
    // In strip coordinates; with images 2 wide, column 1 is x 1 of image 0, and column 2 in the
    // next line is x 0 of image 1.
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
    // Room for 4 images, growing by 6: six images need 4 + 6 = 10, and twelve need 16.
    ImageList list(16, 16, 4, 6);
    EXPECT_EQ(list.GetImageCount(), 0);
    EXPECT_EQ(list.Add(markedStrip(6, 16), Rgb{}), 0);
    EXPECT_EQ(list.capacity(), 10);
    // Add answers the index of the first new image, so image 7 is the second of this strip and
    // equals image 1.
    EXPECT_EQ(list.Add(markedStrip(6, 16), Rgb{}), 6);
    EXPECT_EQ(list.capacity(), 16);
    EXPECT_EQ(list.GetImageCount(), 12);
    EXPECT_EQ(list.image(7), list.image(1));
    EXPECT_NE(list.image(7), list.image(2));

    EXPECT_EQ(list.Add(markedStrip(4, 32), Rgb{}), -1);   // another height
    EXPECT_EQ(list.Add(Bitmap(15, 16), Rgb{}), -1); // narrower than one image
    // 40 / 16 gives two whole images. The index 12 also shows that the two refused strips added
    // nothing.
    EXPECT_EQ(list.Add(Bitmap(40, 16), Rgb{}), 12); // the rest of 8 pixels is left out
    EXPECT_EQ(list.GetImageCount(), 14);
    EXPECT_THROW(ImageList(0, 16, 1, 1), std::invalid_argument);
}

} // namespace
