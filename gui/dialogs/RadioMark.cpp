/*
 * Draws a radio mark and reports clicks and the space bar through two callbacks. A click never
 * changes the mark here: each paint asks checked_ and keeps the answer for paintedChecked(), so a
 * change in the model shows only after a repaint. Once detach() has emptied both callbacks, the
 * mark paints unchecked and input does nothing more than move the focus.
 */
#include "gui/dialogs/RadioMark.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>

#include <algorithm>

namespace gui {

RadioMark::RadioMark(wxWindow& parent, std::function<bool()> checked, std::function<void()> clicked)
    : wxWindow(&parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS),
      checked_(std::move(checked)), clicked_(std::move(clicked))
{
    // wxAutoBufferedPaintDC needs this style: onPaint fills the whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &RadioMark::onPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        event.Skip();
        SetFocus();
        if (clicked_ && IsEnabled())
            clicked_();
    });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_SPACE && clicked_)
            clicked_();
        else
            event.Skip();
    });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        Refresh(false);
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        Refresh(false);
    });
}

void RadioMark::detach()
{
    checked_ = nullptr;
    clicked_ = nullptr;
}

void RadioMark::onPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    paintedChecked_ = checked_ && checked_();
    const wxSize area = GetClientSize();
    // At most 13 pixels, less in a small window: a client area of 20 by 10 gives side 10, placed
    // at x 5, y 0.
    const int side = std::min({area.GetWidth(), area.GetHeight(), 13});
    const wxRect mark((area.GetWidth() - side) / 2, (area.GetHeight() - side) / 2, side, side);
    int flags = paintedChecked_ ? static_cast<int>(wxCONTROL_CHECKED) : 0;
    if (!IsEnabled())
        flags |= wxCONTROL_DISABLED;
    if (HasFocus())
        flags |= wxCONTROL_FOCUSED;
    wxRendererNative::Get().DrawRadioBitmap(this, dc, mark, flags);
}

} // namespace gui
