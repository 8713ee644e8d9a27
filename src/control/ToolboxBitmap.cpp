/*
 * Draws the control's toolbox picture from a table of letters, each turned into a palette index by
 * digit and then into a colour.
 */
#include "control/ToolboxBitmap.h"

#include <string_view>

namespace control {

namespace {

// One letter a pixel: the palette's index as a hexadecimal digit. 0 black, 7 light grey, 8 dark grey,
// 11 yellow, 14 cyan, 15 white.
constexpr std::string_view kPicture[15] = {
    "7777888888887777",
    "7778000000008777",
    "7778eeeeeeee8777",
    "7778ebbbeeee8777",
    "7778e0eeeeee8777",
    "7778e0bbbeee8777",
    "7778e0eeeeee8777",
    "7778e0bbbeee8777",
    "7778eeeeeeee8777",
    "7778000000008777",
    "7778f0f0f0f08777",
    "7778000000008777",
    "7778f0f0f0f08777",
    "7778000000008777",
    "7777888888887777",
};

// Takes '0' to '9' and lower-case 'a' to 'f' only: 'e' gives 'e' - 'a' + 10 = 14, cyan. Other
// letters would index outside the 16 colours.
int digit(char letter) { return letter <= '9' ? letter - '0' : letter - 'a' + 10; }

} // namespace

const std::array<ui::Rgb, 16>& sixteenColourPalette()
{
    static constexpr std::array<ui::Rgb, 16> palette{{
        {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
        {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
        {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
        {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
    }};
    return palette;
}

ui::Bitmap toolboxBitmap()
{
    ui::Bitmap picture(16, 15);
    // Rows come first in kPicture, so y picks the string and x the letter. The bounds must match
    // both the table and the bitmap's 16 x 15.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixel(x, y, sixteenColourPalette()[static_cast<std::size_t>(digit(kPicture[y][x]))]);
    return picture;
}

} // namespace control
