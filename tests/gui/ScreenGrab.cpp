// The one file of the tests that speaks X directly (its headers' macros stay here).
#include "ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace guitest {
namespace {

// Deleters for unique_ptr, so that early returns also release what Xlib allocated; a null pointer
// does not reach them.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// The position of a mask's lowest bit, and the value of a pixel's channel scaled to 8 bits.
unsigned channel(unsigned long pixel, unsigned long mask)
{
    // A mask without bits has no lowest bit, and the loop below would find no end.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    // Scaling by the channel's own top value suits any width: with mask 0xF800 the shift is 11 and
    // top is 31, so pixel bits 0x8000 give 16 * 255 / 31 = 131.
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long top = mask >> shift;
    return static_cast<unsigned>(value * 255 / top);
}

} // namespace

// Gives an invalid image when there is no display, the area is empty or the grab fails. The area
// must lie on the screen, as XGetImage raises an X error for one that reaches beyond it.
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

namespace {

struct ChildrenFreer {
    void operator()(Window* children) const { XFree(children); }
};

// The window titled `title` at or below `window`, or 0.
Window findTitled(Display* display, Window window, const std::string& title)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        // The name is Xlib's allocation, so it is compared first and freed before either way on.
        const bool match = title == name;
        XFree(name);
        if (match)
            return window;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    const std::unique_ptr<Window, ChildrenFreer> owned(children);
    // The window itself was tried before its children, so an outer window wins over one inside it.
    // Siblings come in stacking order, the lowest first.
    for (unsigned i = 0; i < count; ++i)
        if (const Window found = findTitled(display, children[i], title))
            return found;
    return 0;
}

} // namespace

bool pressCloseBox(const std::string& title)
{
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return false;
    const Window window = findTitled(display.get(), DefaultRootWindow(display.get()), title);
    if (!window)
        return false;
    // The message a window manager sends for its close button. It asks the program to close, so
    // the program may put it off, unlike a window destroyed from outside.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display.get(), window, False, NoEventMask, &event);
    XFlush(display.get());
    // True means that the request was sent, not that the window has closed.
    return true;
}

} // namespace guitest
