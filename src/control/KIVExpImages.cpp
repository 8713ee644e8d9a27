#include "control/KIVExpCtl.h"

#include "control/ControlResources.h"
#include "control/ExplorerBitmaps.h"

#include <stdexcept>
#include <string>

namespace control {
namespace {

constexpr int kSmallImageSize = 16;
constexpr int kLargeImageSize = 32;
constexpr int kImageGrowth = 6;

// Square images cut from one of the control's bitmaps.
std::unique_ptr<ui::ImageList> imageListFrom(int bitmapId, int size)
{
    const ui::Bitmap* strip = controlResources().findBitmap(bitmapId);
    if (!strip)
        throw std::logic_error("the control's module has no bitmap " + std::to_string(bitmapId));
    return std::make_unique<ui::ImageList>(ui::ImageList::fromStrip(*strip, size, kImageGrowth, kExplorerBitmapMask));
}

} // namespace

void CKIVExpCtl::createImageLists()
{
    // The views hold the lists by pointer: they let go before the old lists are freed.
    tree_.SetImageList(nullptr, ui::TVSIL_NORMAL);
    list_.SetImageList(nullptr, ui::LVSIL_SMALL);
    list_.SetImageList(nullptr, ui::LVSIL_NORMAL);
    smallImages_.reset();
    largeImages_.reset();

    smallImages_ = imageListFrom(IDB_SMALL_IMAGES, kSmallImageSize);
    largeImages_ = imageListFrom(IDB_LARGE_IMAGES, kLargeImageSize);
    tree_.SetImageList(smallImages_.get(), ui::TVSIL_NORMAL);
    list_.SetImageList(smallImages_.get(), ui::LVSIL_SMALL);
    list_.SetImageList(largeImages_.get(), ui::LVSIL_NORMAL);
}

} // namespace control
