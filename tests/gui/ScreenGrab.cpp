// The one file of the tests that speaks X directly (its headers' macros stay here).
#include "ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace guitest {
namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// The position of a mask's lowest bit, and the value of a pixel's channel scaled to 8 bits.
unsigned channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long top = mask >> shift;
    return static_cast<unsigned>(value * 255 / top);
}

} // namespace

wxImage grabScreen(const wxRect& area)
{
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display || area.IsEmpty())
        return {};
    const std::unique_ptr<XImage, ImageDestroyer> shot(XGetImage(display.get(), DefaultRootWindow(display.get()),
        area.x, area.y, static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes, ZPixmap));
    if (!shot)
        return {};
    wxImage picture(area.width, area.height);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(shot.get(), x, y);
            picture.SetRGB(x, y, static_cast<unsigned char>(channel(pixel, shot->red_mask)),
                           static_cast<unsigned char>(channel(pixel, shot->green_mask)),
                           static_cast<unsigned char>(channel(pixel, shot->blue_mask)));
        }
    }
    return picture;
}

} // namespace guitest
