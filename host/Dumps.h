#pragma once

#include "platform/desktop/Shown.h"

#include <filesystem>
#include <string>
#include <vector>

namespace ui {
class ListCtrl;
class TreeCtrl;
}
namespace emulator {
class CallLog;
class PhoneFileSystemModel;
}

namespace host {

// The script's dumps, in stable text: one line each, every dump opened by a "--- <name>" line, names and
// texts written by oneLine() (ValueText.h). The format is documented with the script language
// (host/README.md).

// Every item of the tree, two spaces deeper per level, "* " in front of the selected one and
// " [not listed]" behind a directory the phone could not list. With `visibleOnly`, only the items a
// person sees (below expanded items), with " [+]" behind a collapsed item that has children.
std::string treeDump(const ui::TreeCtrl& tree, bool visibleOnly = false);
// The list as its columns show it: a line of headings, then each row's texts in their columns, "* " in
// front of selected rows; the columns are as wide as their widest text, two spaces apart.
std::string listDump(const ui::ListCtrl& list);
// The details view's columns as a person sees them: a line with the width of all columns together and
// the part of it in view, then per column its heading, its width and whether it is in view, partly in
// view or out of view:
//   --- columns: 870 pixels, 434 in view from 0
//   Name: 120, in view
std::string columnsDump(const ui::ListCtrl& list);
// The given lines under their heading.
std::string linesDump(const std::string& name, const std::vector<std::string>& lines);
// What the desktop showed, Shown::describe() each.
std::string shownDump(const std::string& name, const std::vector<desktop::Shown>& shown);
// Every entry of a phone file system, parents before children, names in order:
//   dir nv
//   file nv/data.bin (10 bytes, attributes 0x000100FF)
//   item nv/item.dat (4 bytes)
//   link nv/latest -> nv/data.bin
std::string phoneFilesDump(const emulator::PhoneFileSystemModel& model);
// Everything about one entry: kind, size, attribute word, phone time, mode, link count and the three times.
std::string phoneEntryDump(const emulator::PhoneFileSystemModel& model, const std::u16string& path);
// The files and folders below a PC folder, sorted: "dir x", "file x/y.bin (10 bytes)".
std::string pcFilesDump(const std::filesystem::path& folder);

} // namespace host
