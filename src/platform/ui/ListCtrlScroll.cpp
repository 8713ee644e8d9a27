// The list's scrolling: by lines downwards, and sideways by pixels in the details view or by columns of
// items in the list view.
#include "platform/ui/ListCtrl.h"

#include "platform/win/Messages.h"

#include <algorithm>
#include <cstdlib>

namespace ui {
namespace {

// LVM_SCROLL's rounding: vertical pixels to the nearest whole line, ...
int nearestLines(LONG pixels, LONG lineHeight)
{
    // Rounds the magnitude and puts the sign back afterwards, so that both directions round alike.
    // With 18-pixel rows, 8 pixels give (8 + 9) / 18 = 0 lines, 9 give 1, and -27 give -2.
    const long lines = (std::labs(pixels) + lineHeight / 2) / lineHeight;
    return static_cast<int>(pixels < 0 ? -lines : lines);
}

// ... the list view's sideways pixels up to whole columns.
int wholeColumns(LONG pixels, LONG columnWidth)
{
    // Adding one less than the width makes any started column count whole: with 120-pixel columns,
    // 1 pixel gives 120 / 120 = 1 and 121 give 2, while 0 gives 119 / 120 = 0 and so does not
    // move.
    const long columns = (std::labs(pixels) + columnWidth - 1) / columnWidth;
    return static_cast<int>(pixels < 0 ? -columns : columns);
}

} // namespace

int ListCtrl::GetScrollPos(int bar) const
{
    if (bar == win::SB_HORZ)
        return view_ == LVS_REPORT ? static_cast<int>(scrollX_) : view_ == LVS_LIST ? firstLine_ : 0;
    if (bar == win::SB_VERT)
        return view_ == LVS_LIST ? 0 : firstLine_;
    return 0;
}

int ListCtrl::GetScrollLimit(int bar) const
{
    const ListLayout current = layout();
    if (bar == win::SB_HORZ) {
        if (view_ == LVS_REPORT)
            return static_cast<int>(current.lastScrollX());
        return view_ == LVS_LIST ? current.lastFirstLine() : 0;
    }
    if (bar == win::SB_VERT)
        return view_ == LVS_LIST ? 0 : current.lastFirstLine();
    return 0;
}

// Callers may pass a position beyond either end, since it is clamped to the bar's current limit
// here. Setting the horizontal bar in an icon view, or the vertical one in the list view, changes
// nothing.
void ListCtrl::setScrollPos(int bar, int position)
{
    position = std::clamp(position, 0, GetScrollLimit(bar));
    if (bar == win::SB_HORZ && view_ == LVS_REPORT)
        scrollX_ = position;
    else if (bar == win::SB_HORZ ? view_ == LVS_LIST : view_ != LVS_LIST)
        firstLine_ = position; // the lines run sideways in the list view only
}

// Neither limit depends on the scroll positions, so one layout serves both clamps. Outside the
// details view lastScrollX() is 0, which also puts scrollX_ back to 0.
void ListCtrl::clampScroll()
{
    const ListLayout current = layout();
    firstLine_ = std::clamp(firstLine_, 0, current.lastFirstLine());
    scrollX_ = std::clamp<LONG>(scrollX_, 0, current.lastScrollX());
}

BOOL ListCtrl::Scroll(SIZE size)
{
    switch (view_) {
    case LVS_REPORT:
        // Pixels are the details view's own sideways unit, so size.cx needs no rounding here,
        // unlike the downward distance.
        setScrollPos(win::SB_HORZ, static_cast<int>(scrollX_ + size.cx));
        setScrollPos(win::SB_VERT, firstLine_ + nearestLines(size.cy, ListLayout::reportRowHeight));
        break;
    case LVS_LIST:
        // The lines of this view are its columns of items, so firstLine_ moves sideways and
        // size.cy has no effect.
        setScrollPos(win::SB_HORZ, firstLine_ + wholeColumns(size.cx, ListLayout::listCell.cx));
        break;
    default: {
        const LONG lineHeight = view_ == LVS_SMALLICON ? ListLayout::smallIconCell.cy : ListLayout::iconCell.cy;
        // The icon views have no sideways scrolling; size.cx is ignored.
        setScrollPos(win::SB_VERT, firstLine_ + nearestLines(size.cy, lineHeight));
        break;
    }
    }
    return win::TRUE;
}

void ListCtrl::scrollSideways(WORD request, WORD position)
{
    if (view_ != LVS_REPORT && view_ != LVS_LIST)
        return;
    const bool details = view_ == LVS_REPORT;
    const int line = details ? static_cast<int>(ListLayout::sidewaysLine) : 1;
    // The page is in the same unit as `line`, pixels or columns of items. At least 1, so that
    // paging still moves when the window has no width.
    const int page = std::max(1, details ? static_cast<int>(clientSize().cx) : layout().linesPerPage());
    const int now = GetScrollPos(win::SB_HORZ);
    switch (request) {
    case win::SB_LINELEFT: setScrollPos(win::SB_HORZ, now - line); break;
    case win::SB_LINERIGHT: setScrollPos(win::SB_HORZ, now + line); break;
    case win::SB_PAGELEFT: setScrollPos(win::SB_HORZ, now - page); break;
    case win::SB_PAGERIGHT: setScrollPos(win::SB_HORZ, now + page); break;
    case win::SB_THUMBPOSITION:
    // The position is absolute, in the unit GetScrollPos answers, so it replaces `now` instead of
    // being added to it.
    case win::SB_THUMBTRACK: setScrollPos(win::SB_HORZ, position); break;
    case win::SB_LEFT: setScrollPos(win::SB_HORZ, 0); break;
    case win::SB_RIGHT: setScrollPos(win::SB_HORZ, GetScrollLimit(win::SB_HORZ)); break;
    default: break; // SB_ENDSCROLL: the thumb is let go where it already is
    }
}

} // namespace ui
