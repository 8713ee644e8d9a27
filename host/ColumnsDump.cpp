/*
 * Reports the columns' total width and scroll position, then one line for each column with its
 * width and how much of it the client area shows.
 */
#include "host/Dumps.h"

#include "platform/ui/ListCtrl.h"
#include "platform/win/Messages.h"
#include "text/Utf8.h"

#include <algorithm>

namespace host {

std::string columnsDump(const ui::ListCtrl& list)
{
    const int shown = list.clientSize().cx;
    int total = 0;
    std::string lines;
    for (int column = 0; column < list.GetColumnCount(); ++column) {
        const ui::ListColumn heading = *list.GetColumn(column);
        ui::RECT rect;
        list.GetHeaderItemRect(column, &rect);
        // With 240 pixels shown, a column from -30 to 70 has 70 visible and is partly in view; one
        // starting at 250 gives -10, raised to 0.
        const int visible = std::max(0, std::min<int>(rect.right, shown) - std::max<int>(rect.left, 0));
        // The test against 0 puts a column of width 0 out of view, though its visible part equals
        // its width.
        const char* where = visible == heading.width && visible > 0 ? "in view" : visible > 0 ? "partly in view" : "out of view";
        lines += Lang::Platform::toUtf8(heading.heading) + ": " + std::to_string(heading.width) + ", " + where + "\n";
        total += heading.width;
    }
    return "--- columns: " + std::to_string(total) + " pixels, " + std::to_string(std::min(shown, total)) +
        " in view from " + std::to_string(list.GetScrollPos(win::SB_HORZ)) + "\n" + lines;
}

} // namespace host
