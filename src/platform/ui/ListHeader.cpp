#include "platform/ui/ListHeader.h"

#include "platform/ui/ListLayout.h"

#include <cstdlib>

namespace ui {

RECT ListHeader::itemRect(int column) const noexcept
{
    if (column < 0 || static_cast<std::size_t>(column) >= columns_.size())
        return {};
    LONG left = -scrollX_;
    for (int before = 0; before < column; ++before)
        left += columns_[static_cast<std::size_t>(before)].width;
    return {left, 0, left + columns_[static_cast<std::size_t>(column)].width, ListLayout::headerHeight};
}

int ListHeader::hitTest(POINT point, UINT* flags) const noexcept
{
    const auto answer = [flags](int column, UINT where) {
        if (flags)
            *flags = where;
        return column;
    };
    if (!PtInRect({0, 0, client_.cx, ListLayout::headerHeight}, point))
        return answer(-1, HHT_NOWHERE);
    // Dividers first, since their grip reaches into the next heading. Of dividers that stand together
    // (columns of no width), a point right of them takes the last, so that a hidden column can be
    // pulled open again; a point left of them the first.
    int divider = -1;
    LONG nearest = dividerGrip;
    int heading = -1;
    LONG right = -scrollX_;
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        const LONG left = right;
        right += columns_[column].width;
        const LONG distance = std::labs(point.x - right);
        if (distance < nearest || (distance == nearest && divider >= 0 && point.x >= right)) {
            divider = static_cast<int>(column);
            nearest = distance;
        }
        if (point.x >= left && point.x < right)
            heading = static_cast<int>(column);
    }
    if (divider >= 0)
        return answer(divider, HHT_ONDIVIDER);
    return heading >= 0 ? answer(heading, HHT_ONHEADER) : answer(-1, HHT_NOWHERE);
}

} // namespace ui
