#pragma once

#include "platform/ui/TreeView.h"
#include "platform/win/Types.h"

#include <string>

namespace ui {
class ListCtrl;
class TreeCtrl;
}

namespace host {

// The control's two views as a person finds things in them: the tree (child window 205) and the list
// (206), their models reached from their windows, tree directories by path and list rows by name, and the
// points on screen where a person would click them. Lookups that find nothing throw ScriptError.
class ViewDriver {
public:
    static constexpr int kTreeId = 205;
    static constexpr int kListId = 206;

    explicit ViewDriver(win::HWND control) : control_(control) {}

    win::HWND control() const noexcept { return control_; }
    win::HWND treeWindow() const;
    win::HWND listWindow() const;
    ui::TreeCtrl& tree() const;
    ui::ListCtrl& list() const;

    // The tree item of a directory path, from the root item's children ("" or "/" is the root item);
    // separators at either end do not count.
    ui::HTREEITEM treeItem(const std::u16string& path) const;
    // The path of an item, "/" for the root item.
    std::u16string treePath(ui::HTREEITEM item) const;
    // The first row whose name (its first column) is `name`.
    int listRow(const std::u16string& name) const;

    // Where to click an item or row: the tree first expands the item's parents and the list scrolls, as
    // a person would, so that the point is on it.
    win::POINT treePoint(ui::HTREEITEM item) const;
    win::POINT listPoint(int row) const;
    // A point of the list's client area below or beside every row.
    win::POINT listBlankPoint() const;
    // The list, which must be in the details view to show its column headers.
    ui::ListCtrl& detailsList() const;
    // Where to click a column's heading and where to grab its divider (its right edge) in the details
    // view: the list is first scrolled sideways, a line at a time as a person clicks the scroll bar's
    // arrow, until the heading or the divider is in view (of a heading wider than the list, as much as
    // fits).
    win::POINT headerPoint(int column) const;
    win::POINT dividerPoint(int column) const;
    // The column whose heading is `heading` (with or without its mnemonic), or the column number.
    int listColumn(const std::u16string& headingOrNumber) const;

private:
    // Scrolls the list sideways until the part [from, to) of a column's heading (pixels from its left
    // edge) is in view, or the scroll bar is at its end.
    void scrollHeaderIntoView(int column, int from, int to) const;

    win::HWND control_;
};

} // namespace host
