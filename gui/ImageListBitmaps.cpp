/*
 * Converts a control's image list pixel by pixel into a wxImageList, and tells when a list has to
 * be converted again.
 */
#include "gui/ImageListBitmaps.h"

#include "platform/ui/ImageList.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imaglist.h>

namespace gui {

std::unique_ptr<wxImageList> toWxImageList(const ui::ImageList& images)
{
    const ui::SIZE size = images.imageSize();
    // No mask is requested (the false), because transparency travels in each picture's alpha: 0
    // where the list calls a pixel transparent, 255 elsewhere.
    auto list = std::make_unique<wxImageList>(size.cx, size.cy, false, images.GetImageCount());
    for (int index = 0; index < images.GetImageCount(); ++index) {
        wxImage picture(size.cx, size.cy);
        picture.InitAlpha();
        const ui::Bitmap& pixels = images.image(index);
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x) {
                const ui::Rgb colour = pixels.pixel(x, y);
                picture.SetRGB(x, y, colour.red, colour.green, colour.blue);
                picture.SetAlpha(x, y, images.isTransparent(index, x, y) ? 0 : 255);
            }
        }
        list->Add(wxBitmap(picture));
    }
    return list;
}

bool ImageListSource::changed(const ui::ImageList* images)
{
    // -1 stands for no list, so an attached but empty list, with count 0, still differs from none.
    const int count = images ? images->GetImageCount() : -1;
    if (images == seen_ && count == count_)
        return false;
    seen_ = images;
    count_ = count;
    return true;
}

} // namespace gui
