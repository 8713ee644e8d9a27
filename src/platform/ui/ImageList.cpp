/*
 * Cuts bitmap strips into equal images and stores beside each one a flag per pixel telling whether
 * it had the mask colour. fromStrip takes the image size from the strip and hands the cutting to
 * Add; reads by index go through at(), which checks the range.
 */
#include "platform/ui/ImageList.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

ImageList::ImageList(int cx, int cy, int initial, int grow)
    : cx_(cx), cy_(cy), capacity_(std::max(initial, 0)), grow_(std::max(grow, 1))
{
    if (cx <= 0 || cy <= 0)
        throw std::invalid_argument("images must have a positive size");
}

ImageList ImageList::fromStrip(const Bitmap& strip, int cx, int grow, Rgb mask)
{
    // A cx of 0 or less gives 0 images here instead of a division by zero; the constructor then
    // throws for it.
    ImageList list(cx, strip.height(), cx > 0 ? strip.width() / cx : 0, grow);
    list.Add(strip, mask);
    return list;
}

int ImageList::Add(const Bitmap& strip, Rgb mask)
{
    const int count = strip.width() / cx_;
    if (strip.height() != cy_ || count == 0)
        return -1;
    const int first = GetImageCount();
    // Counts room in steps of grow_: with capacity 4, grow 4 and 9 images needed it becomes 12.
    while (capacity_ < first + count)
        capacity_ += grow_;
    for (int n = 0; n < count; ++n) {
        Image image{strip.copy({n * cx_, 0, (n + 1) * cx_, cy_}), {}};
        image.transparent.reserve(static_cast<std::size_t>(cx_) * static_cast<std::size_t>(cy_));
        for (int y = 0; y < cy_; ++y) {
            for (int x = 0; x < cx_; ++x)
                image.transparent.push_back(image.pixels.pixel(x, y) == mask);
        }
        images_.push_back(std::move(image));
    }
    return first;
}

const ImageList::Image& ImageList::at(int index) const
{
    if (index < 0 || index >= GetImageCount())
        throw std::out_of_range("no such image");
    return images_[static_cast<std::size_t>(index)];
}

const Bitmap& ImageList::image(int index) const { return at(index).pixels; }

bool ImageList::isTransparent(int index, int x, int y) const
{
    const Image& image = at(index);
    if (x < 0 || y < 0 || x >= cx_ || y >= cy_)
        throw std::out_of_range("the point lies outside the image");
    // Flags lie row after row, as Add pushed them: in a 16 wide image, point (3, 2) is flag 35.
    return image.transparent[static_cast<std::size_t>(y) * static_cast<std::size_t>(cx_) + static_cast<std::size_t>(x)];
}

} // namespace ui
