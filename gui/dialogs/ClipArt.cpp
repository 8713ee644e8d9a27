/*
 * Draws the small pictures of an animation from plain shapes, with nothing kept between calls.
 * drawClipFrame() derives the sizes from the area's height, draws the fixed things at the two ends
 * and then what moves between them: a document placed by along(), or a row of dots. The helpers
 * work out their widths from the height they are given, and drawClipFrame() repeats those ratios
 * to find the edges, so a ratio changed in one place must be changed in the other.
 */
#include "gui/dialogs/ClipArt.h"

#include <algorithm>

namespace gui {
namespace {

// The wait dialog's clips, by their resource numbers.
constexpr int generalClip = 247;
constexpr int readClip = 248;
constexpr int deleteTreeClip = 249;
constexpr int writeClip = 250;

wxColour ink() { return wxColour(60, 60, 60); }
wxColour paper() { return wxColour(255, 255, 255); }
wxColour screen() { return wxColour(120, 170, 230); }
wxColour folderYellow() { return wxColour(240, 200, 80); }
wxColour lit() { return wxColour(40, 140, 40); }

void drawPhone(wxDC& dc, int x, int y, int height)
{
    // A height of 36 gives a width of 20 and a screen of 14 by 24, with 5 pixels above it and 7
    // below.
    const int width = height * 5 / 9;
    dc.SetPen(wxPen(ink(), 2));
    dc.SetBrush(wxBrush(wxColour(90, 90, 90)));
    dc.DrawRoundedRectangle(x, y, width, height, 4);
    dc.SetBrush(wxBrush(screen()));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(x + 3, y + 5, width - 6, height - 12);
}

void drawComputer(wxDC& dc, int x, int y, int height)
{
    const int width = height * 4 / 3;
    const int monitor = height * 3 / 4;
    dc.SetPen(wxPen(ink(), 2));
    dc.SetBrush(wxBrush(screen()));
    dc.DrawRectangle(x, y, width, monitor);
    dc.SetBrush(wxBrush(ink()));
    // The stand ends 3 pixels above the bottom and the foot begins 4 above it, so the two overlap
    // by a pixel and show no gap.
    dc.DrawRectangle(x + width / 2 - 3, y + monitor, 6, height - monitor - 3);
    dc.DrawRectangle(x + width / 4, y + height - 4, width / 2, 3);
}

void drawDocument(wxDC& dc, int x, int y, int height)
{
    const int width = height * 3 / 4;
    const int fold = width / 3;
    const wxPoint outline[] = {{x, y}, {x + width - fold, y}, {x + width, y + fold}, {x + width, y + height}, {x, y + height}};
    dc.SetPen(wxPen(ink(), 1));
    dc.SetBrush(wxBrush(paper()));
    dc.DrawPolygon(5, outline);
    dc.DrawLine(x + width - fold, y, x + width - fold, y + fold);
    dc.DrawLine(x + width - fold, y + fold, x + width, y + fold);
    for (int line = y + fold + 3; line < y + height - 2; line += 3)
        dc.DrawLine(x + 2, line, x + width - 3, line);
}

void drawFolder(wxDC& dc, int x, int y, int height)
{
    const int width = height * 4 / 3;
    dc.SetPen(wxPen(ink(), 1));
    dc.SetBrush(wxBrush(folderYellow()));
    dc.DrawRectangle(x, y + 3, width / 3, 5);
    // Drawn after the tab, so that the body covers the tab's lower edge.
    dc.DrawRectangle(x, y + 6, width, height - 6);
}

void drawBin(wxDC& dc, int x, int y, int height)
{
    const int width = height * 3 / 4;
    dc.SetPen(wxPen(ink(), 2));
    dc.SetBrush(wxBrush(wxColour(200, 200, 200)));
    dc.DrawRectangle(x - 2, y, width + 4, 4);
    const wxPoint body[] = {{x, y + 5}, {x + width, y + 5}, {x + width - 3, y + height}, {x + 3, y + height}};
    dc.DrawPolygon(4, body);
    // The step must not be 0, or the loop would not end: the smallest height drawClipFrame()
    // passes, 8, gives a width of 6 and a step of 1.
    for (int rib = x + width / 4; rib < x + width; rib += width / 4)
        dc.DrawLine(rib, y + 9, rib, y + height - 4);
}

// Where a moving document is at `frame`: between the two ends, never on them, so every frame differs.
int along(int from, int to, int frame, int frameCount)
{
    // From 20 to 120 with 4 frames there are 5 steps: frame 0 is at 40 and frame 3 at 100. A frame
    // past the last stays at the last place, and a count of 0 gives the midpoint.
    const int steps = std::max(frameCount, 1) + 1;
    return from + (to - from) * (std::clamp(frame, 0, steps - 2) + 1) / steps;
}

void drawDots(wxDC& dc, const wxSize& size, int frame, int frameCount)
{
    // At least one dot keeps the remainder below from dividing by zero. With 30 frames there are
    // 12 dots, and frame 14 lights the third.
    const int count = std::clamp(frameCount, 1, 12);
    const int radius = std::max(2, size.GetHeight() / 10);
    const int gap = size.GetWidth() / (count + 1);
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int dot = 0; dot < count; ++dot) {
        dc.SetBrush(wxBrush(dot == frame % count ? lit() : wxColour(200, 200, 200)));
        dc.DrawCircle(gap * (dot + 1), size.GetHeight() / 2, radius);
    }
}

} // namespace

void drawClipFrame(wxDC& dc, const wxSize& size, int clipId, int frame, int frameCount)
{
    // An area 40 high gives a height of 36, a top of 2 and a document 21 high and 15 wide,
    // starting at 9.
    const int height = std::max(8, size.GetHeight() - 4);
    const int top = (size.GetHeight() - height) / 2;
    const int left = 8;
    const int right = size.GetWidth() - 8;
    const int documentHeight = height * 3 / 5;
    const int documentTop = top + (height - documentHeight) / 2;
    const int documentWidth = documentHeight * 3 / 4;
    switch (clipId) {
    case readClip:
    case writeClip: {
        drawPhone(dc, left, top, height);
        const int computerWidth = height * 4 / 3;
        drawComputer(dc, right - computerWidth, top, height);
        const int phoneEnd = left + height * 5 / 9;
        // along() places the document's left edge, so its width is taken off too and its right
        // edge stops short of the computer.
        const int computerStart = right - computerWidth - documentWidth;
        const bool toComputer = clipId == readClip;
        // The same path serves both clips, with its ends swapped for writing; drawn last, the
        // document lies over the rest.
        drawDocument(dc, along(toComputer ? phoneEnd : computerStart, toComputer ? computerStart : phoneEnd, frame, frameCount),
                     documentTop, documentHeight);
        return;
    }
    case deleteTreeClip: {
        drawFolder(dc, left, top, height);
        const int binWidth = height * 3 / 4;
        drawBin(dc, right - binWidth, top, height);
        drawDocument(dc, along(left + height * 4 / 3, right - binWidth - documentWidth, frame, frameCount), documentTop,
                     documentHeight);
        return;
    }
    case generalClip: {
        drawPhone(dc, left, top, height);
        const int computerWidth = height * 4 / 3;
        drawComputer(dc, right - computerWidth, top, height);
        // Set before the origin moves, because the clipping rectangle is in logical coordinates.
        wxDCClipper between(dc, wxRect(left + height, 0, right - computerWidth - left - height * 2, size.GetHeight()));
        dc.SetDeviceOrigin(left + height, 0);
        drawDots(dc, wxSize(right - computerWidth - left - height * 2, size.GetHeight()), frame, frameCount);
        // The caller goes on using this dc, so the shift made for the dots must not outlast them.
        dc.SetDeviceOrigin(0, 0);
        return;
    }
    default:
        drawDots(dc, size, frame, frameCount);
        return;
    }
}

} // namespace gui
