#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/ListView.h"

namespace ui {

// Where a list's rows stand in each view. Items are laid out in lines, and the list scrolls by whole
// lines:
// - details (LVS_REPORT): a header of `headerHeight` across the top, then one row per line, as wide as
//   all columns together; header and rows also scroll sideways, by pixels, as far as the columns reach
//   beyond the window;
// - list (LVS_LIST): columns of `listCell` items, filled top to bottom, one line per column, scrolling
//   sideways;
// - small icons (LVS_SMALLICON) and icons (LVS_ICON): a grid of `smallIconCell` or `iconCell` cells,
//   filled left to right, one line per grid row.
// A view fits at least one item per line and one line per page, however small the window.
class ListLayout {
public:
    static constexpr LONG headerHeight = 20;
    static constexpr LONG reportRowHeight = 18;
    static constexpr SIZE listCell{120, 18};
    static constexpr SIZE smallIconCell{120, 18};
    static constexpr SIZE iconCell{80, 72};
    // How far a line of sideways scrolling moves the details view.
    static constexpr LONG sidewaysLine = 10;

    // `columnsWidth` is the width of all columns together and `scrollX` the pixels the columns are
    // scrolled to the left (details view only); `firstLine` the line scrolled to the top (or, in the list
    // view, the left).
    ListLayout(UINT view, SIZE client, LONG columnsWidth, int count, int firstLine, LONG scrollX = 0);

    int itemsPerLine() const noexcept { return perLine_; }
    int linesPerPage() const noexcept { return perPage_; }
    int lineOf(int index) const noexcept { return index / perLine_; }
    // The greatest first line that still shows a full last page.
    int lastFirstLine() const noexcept;
    // The first line that shows item `index` completely when the list scrolls as little as possible.
    int firstLineShowing(int index) const noexcept;
    // The greatest sideways scroll of the details view: what the columns reach beyond the window; 0 in
    // the other views.
    LONG lastScrollX() const noexcept;

    RECT itemRect(int index) const noexcept;
    // The row at a point of the client area, or -1.
    int hitTest(POINT point) const noexcept;

private:
    UINT view_;
    SIZE client_;
    LONG columnsWidth_;
    int count_;
    int firstLine_;
    LONG scrollX_;
    SIZE cell_;
    int perLine_;
    int perPage_;
};

} // namespace ui
