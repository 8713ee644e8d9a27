/*
 * Checks the control's pictures from the bitmap resources up to the rows and nodes that show them.
 * The resource tests examine the strips by themselves: size, distinct content, colours, and the
 * large pictures as enlargements of the small ones. The control tests then compare the attached
 * image lists with pictures cut from those same strips, so a wrong index or a wrong strip shows up
 * as differing pixels. The index of an entry's image is shared by the small and large lists, which
 * makes the order of pictures in the strips part of the contract.
 */
#include "ControlFixture.h"

#include "control/CKIVExpCtlFactory.h"
#include "control/ControlResources.h"
#include "control/ToolboxBitmap.h"
#include "platform/ui/ImageList.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace control::test {
namespace {

using emulator::FaultRule;

// Picture `index` of one of the control's bitmaps, `size` pixels square.
ui::Bitmap picture(int bitmapId, int size, int index)
{
    // The pictures stand side by side in one strip, so picture 2 at size 16 is the rectangle from
    // x = 32 to 48. A missing bitmap throws, because a function that returns a value cannot use
    // the ASSERT macros.
    const ui::Bitmap* strip = controlResources().findBitmap(bitmapId);
    if (!strip)
        throw std::logic_error("no bitmap " + std::to_string(bitmapId));
    return strip->copy({index * size, 0, (index + 1) * size, size});
}

// Counts the pixels of one image that are not transparent, which depends on the mask colour the
// list was built with.
int opaquePixels(const ui::ImageList& list, int index)
{
    int count = 0;
    for (int y = 0; y < list.imageSize().cy; ++y) {
        for (int x = 0; x < list.imageSize().cx; ++x)
            count += list.isTransparent(index, x, y) ? 0 : 1;
    }
    return count;
}

TEST(ControlResources, TheBitmapsHoldSixSmallAndFourLargeDistinctPictures)
{
    struct Case {
        int id;
        int size;
        int count;
    };
    // The strips must measure 6 * 16 = 96 by 16 and 4 * 32 = 128 by 32 pixels.
    for (const Case& test : {Case{IDB_SMALL_IMAGES, 16, 6}, Case{IDB_LARGE_IMAGES, 32, 4}}) {
        const ui::Bitmap* strip = controlResources().findBitmap(test.id);
        ASSERT_NE(strip, nullptr) << test.id;
        EXPECT_EQ(strip->width(), test.size * test.count);
        EXPECT_EQ(strip->height(), test.size);
        const ui::ImageList list = ui::ImageList::fromStrip(*strip, test.size, 6, ui::Rgb{0, 0, 0});
        for (int index = 0; index < test.count; ++index) {
            // Every picture shows something on a background that black leaves transparent.
            const int opaque = opaquePixels(list, index);
            // For a 16 x 16 picture the count must lie between 65 and 255, for a 32 x 32 one
            // between 257 and 1023: neither nearly empty nor without any transparent pixel.
            EXPECT_GT(opaque, test.size * test.size / 4) << index;
            EXPECT_LT(opaque, test.size * test.size) << index;
            // Comparing with lower indexes alone covers each pair once.
            for (int other = 0; other < index; ++other)
                EXPECT_NE(list.image(index), list.image(other)) << index << " and " << other;
        }
    }
}

// The picture registration names as "module, 1": 16 x 15 pixels of the 16 colours, more than one of them.
TEST(ControlResources, TheToolboxPictureIsBitmapOneOfSixteenByFifteenInSixteenColours)
{
    const ui::Bitmap* picture = controlResources().findBitmap(CKIVExpCtl::CKIVExpCtlFactory::kToolboxBitmap);
    ASSERT_NE(picture, nullptr);
    // The number is part of the registered text "module, 1", so the constant cannot change without
    // that text.
    EXPECT_EQ(CKIVExpCtl::CKIVExpCtlFactory::kToolboxBitmap, 1);
    EXPECT_EQ(picture->width(), 16);
    EXPECT_EQ(picture->height(), 15);
    const auto& palette = sixteenColourPalette();
    // Collects each colour once, so its size is the number of different colours in the picture and
    // a blank picture cannot pass.
    std::vector<ui::Rgb> used;
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 16; ++x) {
            const ui::Rgb colour = picture->pixel(x, y);
            EXPECT_NE(std::find(palette.begin(), palette.end(), colour), palette.end()) << x << "," << y;
            if (std::find(used.begin(), used.end(), colour) == used.end())
                used.push_back(colour);
        }
    }
    EXPECT_GE(used.size(), 4u);
    // The sixteen colours are sixteen different ones.
    for (std::size_t i = 0; i < palette.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(palette[i], palette[j]) << i << " and " << j;
}

// Each small pixel must become a block of 2 x 2 equal pixels. Integer division maps large columns
// 0 and 1 to small column 0, and 30 and 31 to column 15. Small pictures 4 and 5 have no large
// counterpart.
TEST(ControlResources, TheLargePicturesAreTheFirstFourSmallOnesAtTwiceTheSize)
{
    for (int index = 0; index < 4; ++index) {
        const ui::Bitmap small = picture(IDB_SMALL_IMAGES, 16, index);
        const ui::Bitmap large = picture(IDB_LARGE_IMAGES, 32, index);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(large.pixel(x, y), small.pixel(x / 2, y / 2)) << "image " << index << " at " << x << "," << y;
        }
    }
}

// The tree's images and the list's small ones are one list of the six 16 x 16 pictures, the list's icons
// the four 32 x 32 ones; a second start-up builds them anew instead of adding to them.
TEST_F(ControlTest, StartupAttachesTheImageListsToBothViews)
{
    // Neither view has images before start-up, so what is found later was attached by it.
    EXPECT_EQ(control->tree().GetImageList(ui::TVSIL_NORMAL), nullptr);
    EXPECT_EQ(control->list().GetImageList(ui::LVSIL_SMALL), nullptr);
    for (int startup = 0; startup < 2; ++startup) {
        // The loop variable hides the fixture's method of the same name, hence this->.
        ASSERT_TRUE(this->startup());
        // Fetched anew in each pass, since the second start-up replaces the lists and pointers
        // from the first must not be used again.
        const ui::ImageList* small = control->list().GetImageList(ui::LVSIL_SMALL);
        const ui::ImageList* large = control->list().GetImageList(ui::LVSIL_NORMAL);
        ASSERT_NE(small, nullptr);
        ASSERT_NE(large, nullptr);
        // Compares addresses, not content: both views must share one list object.
        EXPECT_EQ(control->tree().GetImageList(ui::TVSIL_NORMAL), small);
        // In the second pass a start-up that added to the old list would give 12 here.
        EXPECT_EQ(small->GetImageCount(), 6);
        EXPECT_EQ(small->imageSize(), (ui::SIZE{16, 16}));
        EXPECT_EQ(large->GetImageCount(), 4);
        EXPECT_EQ(large->imageSize(), (ui::SIZE{32, 32}));
        for (int index = 0; index < 6; ++index)
            EXPECT_EQ(small->image(index), picture(IDB_SMALL_IMAGES, 16, index)) << index;
        for (int index = 0; index < 4; ++index)
            EXPECT_EQ(large->image(index), picture(IDB_LARGE_IMAGES, 32, index)) << index;
    }
}

// What a front end draws for each kind of entry: the picture of its image in the attached lists; in the
// icon view an unlisted directory and an item file have none.
TEST_F(ControlTest, EachKindOfEntryShowsItsPicture)
{
    addDirectory(u"abc");
    addDirectory(u"bad");
    addFile(u"f.bin");
    ASSERT_EQ(phone.fileSystem().putItemFile(u"i.dat", {1, 2, 3}), emulator::FsError::None);
    ASSERT_EQ(phone.fileSystem().createLink(u"f.bin", u"lnk"), emulator::FsError::None);
    // Makes the listing of bad fail, which gives it the unlisted picture while its entry in the
    // root remains.
    phone.faults().add(FaultRule{.method = "EnumDirectories", .path = u"bad"});
    startAndExplore();

    struct Case {
        const char16_t* name;
        int image; // its index in both lists
    };
    const Case cases[] = {
        {u"abc", views::images::kDirectory},       {u"bad", views::images::kUnlistedDirectory},
        {u"f.bin", views::images::kFile},          {u"i.dat", views::images::kItemFile},
        {u"lnk", views::images::kLink},
    };
    views::CKIVListCtrl& list = control->list();
    ASSERT_NE(list.GetImageList(ui::LVSIL_SMALL), nullptr);
    ASSERT_NE(list.GetImageList(ui::LVSIL_NORMAL), nullptr);
    const ui::ImageList& small = *list.GetImageList(ui::LVSIL_SMALL);
    const ui::ImageList& large = *list.GetImageList(ui::LVSIL_NORMAL);
    ASSERT_EQ(list.GetItemCount(), 5);
    // Rows are matched to cases by name, so the test does not depend on their order. With five
    // rows and a case required for each, an unexpected entry fails at the ASSERT below.
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const Case* expected = nullptr;
        for (const Case& test : cases) {
            if (list.GetItemText(row, 0) == test.name)
                expected = &test;
        }
        ASSERT_NE(expected, nullptr) << narrow(list.GetItemText(row, 0));
        SCOPED_TRACE(narrow(expected->name));
        EXPECT_EQ(list.GetItemImage(row), expected->image);
        EXPECT_EQ(small.image(list.GetItemImage(row)), picture(IDB_SMALL_IMAGES, 16, expected->image));
        // The large list has four images, so an index of 4 or more has no icon. The unlisted
        // directory and the item file must therefore keep the indexes after the first four, and
        // the other kinds must stay below.
        const bool hasIcon = list.GetItemImage(row) < large.GetImageCount();
        EXPECT_EQ(hasIcon, expected->image != views::images::kUnlistedDirectory &&
                               expected->image != views::images::kItemFile);
        if (hasIcon) {
            EXPECT_EQ(large.image(list.GetItemImage(row)), picture(IDB_LARGE_IMAGES, 32, expected->image));
        }
    }

    // Directories in the tree: closed, open when selected, marked when they could not be listed.
    views::CKIVTreeCtrl& tree = control->tree();
    struct Node {
        ui::HTREEITEM item;
        int image;
        int selectedImage;
    };
    const Node nodes[] = {
        {tree.GetRootItem(), views::images::kDirectory, views::images::kOpenDirectory},
        {tree.findItemByPath(u"abc"), views::images::kDirectory, views::images::kOpenDirectory},
        {tree.findItemByPath(u"bad"), views::images::kUnlistedDirectory, views::images::kUnlistedDirectory},
    };
    for (const Node& node : nodes) {
        // Starts at -1, which is no image index, so a value left unset fails the comparison.
        int image = -1;
        int selectedImage = -1;
        ASSERT_TRUE(tree.GetItemImage(node.item, image, selectedImage));
        EXPECT_EQ(image, node.image) << narrow(tree.GetItemText(node.item));
        EXPECT_EQ(selectedImage, node.selectedImage) << narrow(tree.GetItemText(node.item));
    }
    EXPECT_EQ(tree.GetImageList(ui::TVSIL_NORMAL), &small);
    // Ties the constant to the strip: the open directory must be the picture at index 2, x = 32 to
    // 48.
    EXPECT_EQ(small.image(views::images::kOpenDirectory), picture(IDB_SMALL_IMAGES, 16, 2));
}

} // namespace
} // namespace control::test
