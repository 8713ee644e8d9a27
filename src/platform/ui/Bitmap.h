#pragma once

#include "platform/ui/Geometry.h"

#include <cstdint>
#include <vector>

namespace ui {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A picture of width x height RGB pixels, row by row from the top left.
class Bitmap {
public:
    // Throws std::invalid_argument for a negative size.
    Bitmap(int width, int height, Rgb fill = {});

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }

    // Throw std::out_of_range for a point outside the picture.
    Rgb pixel(int x, int y) const;
    void setPixel(int x, int y, Rgb colour);

    // Fills the part of `area` that lies inside the picture.
    void fillRect(const RECT& area, Rgb colour);
    // The part of the picture inside `area`, which must lie within it (std::out_of_range otherwise).
    Bitmap copy(const RECT& area) const;

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    std::size_t offset(int x, int y) const;

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

} // namespace ui
