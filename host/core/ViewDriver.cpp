/*
 * Finds things in the control's tree and list as a script names them, and works out the client
 * points where a person would click on them. Lookups turn a path, a name or a heading into an
 * item, row or column. The point functions for these scroll the target into view, measure it and
 * confirm the point with the control's own hit test; that order matters, since scrolling moves
 * what is measured. A target that is missing or out of reach ends in a ScriptError. Though const,
 * the functions may scroll the views.
 */
#include "host/core/ViewDriver.h"

#include "host/core/PersonInput.h"
#include "host/core/ScriptError.h"
#include "host/core/ValueText.h"
#include "platform/desktop/DialogDriver.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ListLayout.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"
#include "platform/win/WindowFromHandle.h"
#include "text/Utf8.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace host {
namespace {

std::string narrow(const std::u16string& text) { return Lang::Platform::toUtf8(text); }

// A handle that leads to no window object, or to one of another class, gives a null pointer here,
// so callers get a usable reference or a ScriptError. The name serves the message alone.
template <class View>
View& viewOf(win::HWND window, const char* name)
{
    auto* view = dynamic_cast<View*>(win::windowFromHandle(window));
    if (!view)
        throw ScriptError(std::string("the control has no ") + name);
    return *view;
}

std::vector<std::u16string> pathNames(const std::u16string& path)
{
    std::vector<std::u16string> names;
    std::u16string name;
    // The added slash sends the last name through the same branch as the others. Empty names are
    // dropped, so "/Documents//Music/" gives Documents and Music, and "/" gives no names.
    for (const char16_t c : path + u"/") {
        if (c == u'/' || c == u'\\') {
            if (!name.empty())
                names.push_back(std::move(name));
            // A moved-from string has no certain content, so it is cleared before the next name is
            // gathered.
            name.clear();
        } else {
            name += c;
        }
    }
    return names;
}

} // namespace

win::HWND ViewDriver::treeWindow() const { return win::GetDlgItem(control_, kTreeId); }

win::HWND ViewDriver::listWindow() const { return win::GetDlgItem(control_, kListId); }

ui::TreeCtrl& ViewDriver::tree() const { return viewOf<ui::TreeCtrl>(treeWindow(), "tree"); }

ui::ListCtrl& ViewDriver::list() const { return viewOf<ui::ListCtrl>(listWindow(), "list"); }

// Walks down from the root, matching one name per level among the item's children. Names must
// match exactly, case included, and a path without names gives the root. The walk itself expands
// nothing.
ui::HTREEITEM ViewDriver::treeItem(const std::u16string& path) const
{
    const ui::TreeCtrl& view = tree();
    ui::HTREEITEM item = view.GetRootItem();
    if (!item)
        throw ScriptError("the tree is empty");
    for (const std::u16string& name : pathNames(path)) {
        ui::HTREEITEM child = view.GetChildItem(item);
        while (child && view.GetItemText(child) != name)
            child = view.GetNextSiblingItem(child);
        if (!child)
            throw ScriptError("the tree has no directory \"" + narrow(path) + "\" (no \"" + narrow(name) + "\" in \"" +
                narrow(treePath(item)) + "\")");
        item = child;
    }
    return item;
}

// Builds the path from the item upwards, putting each parent's name in front: Music, then
// Documents/Music. The loop stops at the item without a parent, so the root's own text is left out
// and the root itself gives "/".
std::u16string ViewDriver::treePath(ui::HTREEITEM item) const
{
    const ui::TreeCtrl& view = tree();
    std::u16string path;
    for (; item && view.GetParentItem(item); item = view.GetParentItem(item))
        path = view.GetItemText(item) + (path.empty() ? u"" : u"/") + path;
    return path.empty() ? u"/" : path;
}

int ViewDriver::listRow(const std::u16string& name) const
{
    const ui::ListCtrl& view = list();
    // Of several rows with the same text in the first column, the topmost is found.
    for (int row = 0; row < view.GetItemCount(); ++row) {
        if (view.GetItemText(row, 0) == name)
            return row;
    }
    throw ScriptError("the list has no row \"" + narrow(name) + "\"");
}

win::POINT ViewDriver::treePoint(ui::HTREEITEM item) const
{
    ui::TreeCtrl& view = tree();
    // Scrolling comes first, because the row counted below depends on which item stands at the
    // top.
    view.EnsureVisible(item);
    // Rows stand in visible order from the first visible item at the top.
    int row = 0;
    // With six items above the target and two above the first one in view, the two loops give 6 -
    // 2 = row 4, whose middle lies four and a half item heights down.
    for (ui::HTREEITEM above = view.GetPrevVisibleItem(item); above; above = view.GetPrevVisibleItem(above))
        ++row;
    for (ui::HTREEITEM above = view.GetPrevVisibleItem(view.GetFirstVisibleItem()); above;
         above = view.GetPrevVisibleItem(above))
        --row;
    const win::POINT point{10, row * ui::TreeCtrl::itemHeight + ui::TreeCtrl::itemHeight / 2};
    // Checks the arithmetic against the control, so that a click cannot land on another item
    // unnoticed.
    if (view.HitTest(point) != item)
        throw ScriptError("the directory \"" + narrow(treePath(item)) + "\" cannot be reached in the tree");
    return point;
}

win::POINT ViewDriver::listPoint(int row) const
{
    ui::ListCtrl& view = list();
    // The rectangle is read after this call, which may move the row.
    view.EnsureVisible(row, 0);
    ui::RECT rect;
    view.GetItemRect(row, &rect);
    // Scrolled sideways, a row starts left of the list: a person clicks the part in view.
    const win::POINT point{std::max<ui::LONG>(rect.left, 0) + 4, (rect.top + rect.bottom) / 2};
    if (view.HitTest(point) != row)
        throw ScriptError("the row \"" + narrow(view.GetItemText(row, 0)) + "\" cannot be reached in the list");
    return point;
}

win::POINT ViewDriver::listBlankPoint() const
{
    const ui::ListCtrl& view = list();
    const ui::SIZE size = view.clientSize();
    // The bottom right pixel of the client area; a row number from the hit test means that a row
    // covers even this corner.
    const win::POINT point{size.cx - 1, size.cy - 1};
    if (view.HitTest(point) >= 0)
        throw ScriptError("the list has no room beside its rows");
    return point;
}

int ViewDriver::listColumn(const std::u16string& headingOrNumber) const
{
    const ui::ListCtrl& view = list();
    // Headings are tried before numbers, so a column headed "2" wins over the one at index 2.
    // Mnemonic marks are taken out on both sides. Numbers count from 0, so "2" otherwise means the
    // third column.
    for (int column = 0; column < view.GetColumnCount(); ++column) {
        if (desktop::withoutMnemonics(view.GetColumn(column)->heading) == desktop::withoutMnemonics(headingOrNumber))
            return column;
    }
    if (const std::optional<long long> number = parseNumber(narrow(headingOrNumber));
        number && *number >= 0 && *number < view.GetColumnCount())
        return static_cast<int>(*number);
    throw ScriptError("the list has no column \"" + narrow(headingOrNumber) + "\"");
}

ui::ListCtrl& ViewDriver::detailsList() const
{
    ui::ListCtrl& view = list();
    if (view.GetView() != ui::LVS_REPORT)
        throw ScriptError("the list shows its column headers only in the details view");
    return view;
}

// Scrolls by single steps until the part of the heading between the two offsets is in view. Both
// are pixels from the heading's left edge, so 0 and the column's width mean the whole heading.
void ViewDriver::scrollHeaderIntoView(int column, int from, int to) const
{
    ui::ListCtrl& view = detailsList();
    // Measured afresh for each test, since a step moves the heading.
    const auto span = [&] {
        ui::RECT heading;
        view.GetHeaderItemRect(column, &heading);
        return std::pair<int, int>(heading.left + from, heading.left + to);
    };
    const int width = view.clientSize().cx;
    // One way only: a part wider than the list is shown from its left end.
    const bool leftwards = span().first < 0;
    for (;;) {
        const auto [left, right] = span();
        // Going right ends when the right end is in view or the left end has reached the list's
        // edge. In a list 300 wide, a part from 280 to 380 is scrolled further, while one from 200
        // to 300 is left as it is.
        if (leftwards ? left >= 0 : right <= width || left <= 0)
            return;
        const int before = view.GetScrollPos(win::SB_HORZ);
        scrollSideways(listWindow(), leftwards ? win::SB_LINELEFT : win::SB_LINERIGHT);
        // A step that changes nothing means the end of the scroll range; without this test the
        // loop could run for ever. The callers' hit tests then decide whether the part can be
        // reached.
        if (view.GetScrollPos(win::SB_HORZ) == before)
            return;
    }
}

win::POINT ViewDriver::headerPoint(int column) const
{
    ui::ListCtrl& view = detailsList();
    const std::string heading = narrow(view.GetColumn(column)->heading);
    scrollHeaderIntoView(column, 0, view.GetColumn(column)->width);
    ui::RECT rect;
    view.GetHeaderItemRect(column, &rect);
    // The click goes to the middle of what shows: a heading from -50 to 400 in a list 300 wide is
    // cut to 0 and 300, which gives x = 150.
    const int left = std::max<int>(rect.left, 0);
    const int right = std::min<int>(rect.right, view.clientSize().cx);
    const win::POINT point{(left + right) / 2, ui::ListLayout::headerHeight / 2};
    ui::UINT flags = 0;
    // The column number alone is not enough, since a point on the divider can answer with the same
    // column.
    if (right <= left || view.HitTestHeader(point, &flags) != column || flags != ui::HHT_ONHEADER)
        throw ScriptError("the column \"" + heading + "\" is too narrow to click its heading");
    return point;
}

win::POINT ViewDriver::dividerPoint(int column) const
{
    ui::ListCtrl& view = detailsList();
    const int width = view.GetColumn(column)->width;
    // Asks for the pixels on either side of the right edge, where the two points tried below lie.
    scrollHeaderIntoView(column, width - 1, width + 1);
    ui::RECT rect;
    view.GetHeaderItemRect(column, &rect);
    // Just inside the column, or on its edge where a column of no width shares it with the one before.
    for (const int x : {rect.right - 1, rect.right}) {
        const win::POINT point{x, ui::ListLayout::headerHeight / 2};
        ui::UINT flags = 0;
        if (view.HitTestHeader(point, &flags) == column && flags == ui::HHT_ONDIVIDER)
            return point;
    }
    throw ScriptError("the divider of the column \"" + narrow(view.GetColumn(column)->heading) + "\" cannot be reached");
}

} // namespace host
