/*
 * Stores a picture as one row-major array of pixels. Single-pixel access goes through offset,
 * which checks the point, while fillRect clips its area once and then writes directly. Rectangles
 * leave out their right and bottom edges.
 */
#include "platform/ui/Bitmap.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

Bitmap::Bitmap(int width, int height, Rgb fill) : width_(width), height_(height)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("a bitmap cannot have a negative size");
    // Widened before multiplying, so that the product is not computed in int.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

std::size_t Bitmap::offset(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("the point lies outside the bitmap");
    // In a picture 10 wide, the point (3, 2) is at 2 * 10 + 3 = 23.
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

Rgb Bitmap::pixel(int x, int y) const { return pixels_[offset(x, y)]; }

void Bitmap::setPixel(int x, int y, Rgb colour) { pixels_[offset(x, y)] = colour; }

void Bitmap::fillRect(const RECT& area, Rgb colour)
{
    // An area wholly outside leaves a start at or past its end, so the loops do nothing.
    const int left = std::max<int>(area.left, 0);
    const int right = std::min<int>(area.right, width_);
    const int top = std::max<int>(area.top, 0);
    const int bottom = std::min<int>(area.bottom, height_);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
                colour;
    }
}

Bitmap Bitmap::copy(const RECT& area) const
{
    // An empty area passes and gives an empty bitmap; a reversed one is refused here.
    if (area.left < 0 || area.top < 0 || area.right > width_ || area.bottom > height_ || area.left > area.right ||
        area.top > area.bottom)
        throw std::out_of_range("the area lies outside the bitmap");
    Bitmap part(area.right - area.left, area.bottom - area.top);
    for (int y = 0; y < part.height_; ++y) {
        for (int x = 0; x < part.width_; ++x)
            part.setPixel(x, y, pixel(area.left + x, area.top + y));
    }
    return part;
}

} // namespace ui
