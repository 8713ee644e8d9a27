#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/ListView.h"

#include <string>
#include <vector>

namespace ui {

struct ListColumn {
    std::u16string heading;
    int format = LVCFMT_LEFT;
    int width = 0;

    friend bool operator==(const ListColumn&, const ListColumn&) = default;
};

// The header of the details view, ListLayout::headerHeight tall across the top of the client area: where
// its columns stand while the list is scrolled `scrollX` pixels sideways, and what a point of it is on.
// The divider at a column's right edge can be grabbed less than `dividerGrip` pixels either side of it.
class ListHeader {
public:
    static constexpr LONG dividerGrip = 4;

    ListHeader(const std::vector<ListColumn>& columns, LONG scrollX, SIZE client) noexcept
        : columns_(columns), scrollX_(scrollX), client_(client)
    {
    }

    // The column's heading in client coordinates; empty for a column that does not exist.
    RECT itemRect(int column) const noexcept;
    // The column whose heading or divider (`flags` HHT_ONHEADER or HHT_ONDIVIDER) is at `point`, or -1
    // (HHT_NOWHERE) beside the columns and outside the header.
    int hitTest(POINT point, UINT* flags = nullptr) const noexcept;

private:
    const std::vector<ListColumn>& columns_;
    LONG scrollX_;
    SIZE client_;
};

} // namespace ui
