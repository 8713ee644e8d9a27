/*
 * Turns a view, a window size, an item count and a scroll position into cell geometry. The
 * constructor settles the cell size, the items per line and the lines per page once, and the other
 * methods compute from these without changing them. Item `index` stands in line index / perLine_
 * at place index % perLine_; itemRect turns that into pixels and hitTest goes the opposite way, so
 * a change to one view's arithmetic must be made in both.
 */
#include "platform/ui/ListLayout.h"

#include <algorithm>

namespace ui {

namespace {

// Keeps perLine_ and perPage_ from being 0 in a tiny window; perLine_ is a divisor below.
int atLeastOne(LONG value) { return std::max<int>(1, static_cast<int>(value)); }

} // namespace

ListLayout::ListLayout(UINT view, SIZE client, LONG columnsWidth, int count, int firstLine, LONG scrollX)
    : view_(view), client_(client), columnsWidth_(columnsWidth), count_(count), firstLine_(firstLine),
      scrollX_(view == LVS_REPORT ? scrollX : 0)
{
    switch (view_) {
    case LVS_REPORT:
        cell_ = {columnsWidth_, reportRowHeight};
        perLine_ = 1;
        // The header takes its height from the rows: a window 200 tall shows (200 - 20) / 18 = 10
        // rows.
        perPage_ = atLeastOne((client_.cy - headerHeight) / reportRowHeight);
        break;
    case LVS_LIST:
        cell_ = listCell;
        perLine_ = atLeastOne(client_.cy / cell_.cy);
        perPage_ = atLeastOne(client_.cx / cell_.cx);
        break;
    default:
        cell_ = view_ == LVS_SMALLICON ? smallIconCell : iconCell;
        perLine_ = atLeastOne(client_.cx / cell_.cx);
        perPage_ = atLeastOne(client_.cy / cell_.cy);
        break;
    }
}

int ListLayout::lastFirstLine() const noexcept
{
    // Rounds up so that a partly filled line counts: 10 items at 3 per line make 12 / 3 = 4 lines,
    // and with 3 lines per page the last first line is 1.
    const int lines = (count_ + perLine_ - 1) / perLine_;
    return std::max(0, lines - perPage_);
}

int ListLayout::firstLineShowing(int index) const noexcept
{
    const int line = lineOf(index);
    if (line < firstLine_)
        return line;
    if (line >= firstLine_ + perPage_)
        return line - perPage_ + 1;
    return firstLine_;
}

LONG ListLayout::lastScrollX() const noexcept
{
    return view_ == LVS_REPORT ? std::max<LONG>(0, columnsWidth_ - client_.cx) : 0;
}

RECT ListLayout::itemRect(int index) const noexcept
{
    // Negative for an item scrolled out before the first line; its rectangle then lies outside the
    // client area.
    const LONG line = lineOf(index) - firstLine_;
    const LONG position = index % perLine_;
    LONG left = 0;
    LONG top = 0;
    switch (view_) {
    case LVS_REPORT:
        left = -scrollX_;
        top = headerHeight + line * cell_.cy;
        break;
    case LVS_LIST:
        left = line * cell_.cx;
        top = position * cell_.cy;
        break;
    default:
        left = position * cell_.cx;
        top = line * cell_.cy;
        break;
    }
    return {left, top, left + cell_.cx, top + cell_.cy};
}

int ListLayout::hitTest(POINT point) const noexcept
{
    // Also keeps negative coordinates from the divisions below, which round towards zero and would
    // place them in the first line.
    if (!PtInRect({0, 0, client_.cx, client_.cy}, point))
        return -1;
    LONG line = 0;
    LONG position = 0;
    switch (view_) {
    case LVS_REPORT:
        if (point.y < headerHeight || point.x + scrollX_ >= columnsWidth_)
            return -1;
        line = (point.y - headerHeight) / cell_.cy;
        break;
    case LVS_LIST:
        line = point.x / cell_.cx;
        position = point.y / cell_.cy;
        break;
    default:
        line = point.y / cell_.cy;
        position = point.x / cell_.cx;
        break;
    }
    // With 80-pixel cells in a window 200 wide, perLine_ is 2 and x = 170 gives position 2, which
    // would otherwise count as the next line's first item.
    if (position >= perLine_)
        return -1; // the part of a cell that the window cuts off
    const long index = (static_cast<long>(firstLine_) + line) * perLine_ + position;
    // The space after the last item belongs to no row.
    return index < count_ ? static_cast<int>(index) : -1;
}

} // namespace ui
