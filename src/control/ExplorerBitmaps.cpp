/*
 * Paints the views' pictures in code, side by side in one strip per size. Each drawing works in
 * units of a 16 x 16 grid, and a Painter turns these into pixels for its slot and scale, so one
 * set of drawings serves both strips. Later shapes cover earlier ones, so the order of calls
 * within a drawing matters.
 */
#include "control/ExplorerBitmaps.h"

namespace control {
namespace {

using ui::Bitmap;
using ui::Rgb;

constexpr Rgb outline{64, 64, 64};
constexpr Rgb folder{240, 200, 80};
constexpr Rgb folderBack{200, 160, 40};
constexpr Rgb folderFront{255, 230, 130};
constexpr Rgb paper{250, 250, 250};
constexpr Rgb fold{200, 200, 200};
constexpr Rgb writing{128, 128, 128};
constexpr Rgb blue{40, 90, 200};
constexpr Rgb red{210, 30, 30};

// Draws on a 16 x 16 design grid, scaled and placed at the picture's slot in the strip.
class Painter {
public:
    // Slot 2 at scale 2 starts at pixel 2 * 16 * 2 = 64.
    Painter(Bitmap& strip, int slot, int scale) : strip_(strip), left_(slot * 16 * scale), scale_(scale) {}

    void fill(int left, int top, int right, int bottom, Rgb colour)
    {
        strip_.fillRect({left_ + left * scale_, top * scale_, left_ + right * scale_, bottom * scale_}, colour);
    }

    // A filled rectangle with a one-unit outline.
    void box(int left, int top, int right, int bottom, Rgb colour)
    {
        // The whole area is painted in the outline colour first; the inner fill then leaves one
        // unit of it showing on each side.
        fill(left, top, right, bottom, outline);
        fill(left + 1, top + 1, right - 1, bottom - 1, colour);
    }

private:
    Bitmap& strip_;
    int left_;
    int scale_;
};

void closedFolder(Painter& p)
{
    p.fill(1, 3, 7, 5, folderBack);
    p.box(1, 5, 15, 14, folder);
}

void page(Painter& p)
{
    p.box(3, 1, 13, 15, paper);
    p.fill(10, 1, 13, 4, fold);
}

void drawDirectory(Painter& p) { closedFolder(p); }

void drawFile(Painter& p)
{
    page(p);
    p.fill(5, 6, 11, 7, writing);
    p.fill(5, 9, 11, 10, writing);
    p.fill(5, 12, 9, 13, writing);
}

void drawOpenDirectory(Painter& p)
{
    p.fill(1, 3, 7, 5, folderBack);
    p.box(1, 5, 15, 14, folderBack);
    p.fill(4, 4, 12, 8, paper);
    p.box(3, 8, 16, 14, folderFront);
}

void drawLink(Painter& p)
{
    drawFile(p);
    // The badge covers the page's lower left corner, so it has to follow the file's drawing.
    p.box(1, 9, 8, 16, paper);
    p.fill(2, 12, 6, 14, blue); // an arrow pointing right
    p.fill(5, 11, 6, 15, blue);
    p.fill(6, 12, 7, 14, blue);
}

void drawUnlistedDirectory(Painter& p)
{
    closedFolder(p);
    for (int i = 0; i < 6; ++i) { // a red cross
        // The strokes run from (8, 7) to (13, 12) and from (13, 7) to (8, 12), one unit square per
        // step.
        p.fill(8 + i, 7 + i, 9 + i, 8 + i, red);
        p.fill(13 - i, 7 + i, 14 - i, 8 + i, red);
    }
}

void drawItemFile(Painter& p)
{
    page(p);
    p.box(5, 6, 11, 12, blue);
}

using Drawing = void (*)(Painter&);
// The position here is the picture's slot in the strip, so reordering changes which picture an
// index shows. The large strip takes the first four.
constexpr Drawing drawings[] = {drawDirectory, drawFile, drawOpenDirectory, drawLink, drawUnlistedDirectory,
                                drawItemFile};

Bitmap strip(int count, int scale)
{
    // Six pictures at scale 1 make 96 x 16 pixels, four at scale 2 make 128 x 32. The count must
    // not exceed the table of drawings.
    Bitmap result(count * 16 * scale, 16 * scale, kExplorerBitmapMask);
    for (int slot = 0; slot < count; ++slot) {
        Painter painter(result, slot, scale);
        drawings[slot](painter);
    }
    return result;
}

} // namespace

Bitmap smallExplorerBitmap() { return strip(6, 1); }

Bitmap largeExplorerBitmap() { return strip(4, 2); }

} // namespace control
