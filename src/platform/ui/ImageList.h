#pragma once

#include "platform/ui/Bitmap.h"

#include <vector>

namespace ui {

// Images of one size, added from strips and referred to by index; a front end draws them. Pixels of a
// strip's mask colour are transparent.
class ImageList {
public:
    // An empty list of cx x cy images with room for `initial` images; when it is full, room grows by
    // `grow` images (at least 1). Throws std::invalid_argument for a size that is not positive.
    ImageList(int cx, int cy, int initial, int grow);

    // The list made of one strip cut into images as high as the strip and cx wide (square when cx is
    // its height), with room for exactly those.
    static ImageList fromStrip(const Bitmap& strip, int cx, int grow, Rgb mask);

    // Appends the images of `strip`, cut from the left (a rest narrower than an image is left out). The
    // index of the first new image; -1, with nothing added, for a strip of another height or one too
    // narrow for an image.
    int Add(const Bitmap& strip, Rgb mask);

    int GetImageCount() const noexcept { return static_cast<int>(images_.size()); }
    int capacity() const noexcept { return capacity_; }
    SIZE imageSize() const noexcept { return {cx_, cy_}; }

    // Throw std::out_of_range for an image or point that does not exist.
    const Bitmap& image(int index) const;
    bool isTransparent(int index, int x, int y) const;

private:
    struct Image {
        Bitmap pixels;
        std::vector<bool> transparent;
    };

    const Image& at(int index) const;

    int cx_;
    int cy_;
    int capacity_;
    int grow_;
    std::vector<Image> images_;
};

} // namespace ui
