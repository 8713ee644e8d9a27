/*
 * Turns a list control into aligned text: a title line with the row count and view, the headings,
 * then a line per row with "* " before the selected ones. The cells are all gathered into one
 * table first, because a column's width depends on every row and has to be known before the first
 * line is padded.
 */
#include "host/Dumps.h"

#include "host/core/ValueText.h"
#include "platform/ui/ListCtrl.h"
#include "text/Utf8.h"

#include <algorithm>

namespace host {
namespace {

// Any view other than the three named here is given as details.
const char* viewName(ui::UINT view)
{
    switch (view) {
    case ui::LVS_ICON: return "large icons";
    case ui::LVS_SMALLICON: return "small icons";
    case ui::LVS_LIST: return "list";
    default: return "details";
    }
}

// Characters as a terminal counts them, near enough: UTF-16 units that are not the second of a pair.
std::size_t width(const std::u16string& text)
{
    // Units from 0xDC00 to 0xDFFF are skipped, so a letter followed by a surrogate pair is three
    // units but counts as 2.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char16_t c) { return c < 0xDC00 || c > 0xDFFF; }));
}

// Each width must be at least that of its cell, or the unsigned subtraction wraps round; listDump
// keeps this by measuring the same table. A cell of 3 in a column of 5 gets 4 spaces, two of them
// the gap.
std::string line(const std::string& marker, const std::vector<std::u16string>& cells, const std::vector<std::size_t>& widths)
{
    std::string text = marker;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        text += Lang::Platform::toUtf8(cells[column]);
        if (column + 1 < cells.size())
            text += std::string(widths[column] - width(cells[column]) + 2, ' ');
    }
    // The last cell gets no padding, but empty cells at the end leave the padding of those before
    // them.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text + '\n';
}

} // namespace

std::string listDump(const ui::ListCtrl& list)
{
    // A list without columns is still dumped as one column, under an empty heading.
    const int columns = std::max(list.GetColumnCount(), 1);
    const int rows = list.GetItemCount();
    std::vector<std::vector<std::u16string>> table;
    table.reserve(static_cast<std::size_t>(rows) + 1);
    std::vector<std::u16string> headings;
    for (int column = 0; column < list.GetColumnCount(); ++column)
        headings.push_back(oneLine(list.GetColumn(column)->heading));
    headings.resize(static_cast<std::size_t>(columns));
    table.push_back(std::move(headings));
    for (int row = 0; row < rows; ++row) {
        std::vector<std::u16string> cells;
        for (int column = 0; column < columns; ++column)
            cells.push_back(oneLine(list.GetItemText(row, column)));
        table.push_back(std::move(cells));
    }
    std::vector<std::size_t> widths(static_cast<std::size_t>(columns), 0);
    for (const auto& cells : table) {
        for (std::size_t column = 0; column < cells.size(); ++column)
            widths[column] = std::max(widths[column], width(cells[column]));
    }
    std::string text = "--- list: " + std::to_string(rows) + (rows == 1 ? " row, " : " rows, ") + viewName(list.GetView()) + "\n";
    text += line("  ", table.front(), widths);
    for (int row = 0; row < rows; ++row) {
        const bool selected = list.GetItemState(row, ui::LVIS_SELECTED) != 0;
        // Row 0 of the table is the headings, so list row 0 is table row 1.
        text += line(selected ? "* " : "  ", table[static_cast<std::size_t>(row) + 1], widths);
    }
    return text;
}

} // namespace host
