#pragma once

#include "platform/com/GlobalMemory.h"

#include <string>
#include <vector>

namespace shell {

using com::BOOL;
using com::DWORD;
using com::LONG;
using com::UINT;

// The shell's dropped-file list: a global block with this header, then the names (UTF-16 when fWide is
// set), each ended by a NUL unit, and one more NUL unit after the last.
using HDROP = com::HGLOBAL;

struct DROPFILES {
    DWORD pFiles = sizeof(DROPFILES); // offset of the first name
    LONG ptX = 0;                     // drop point
    LONG ptY = 0;
    BOOL fNC = 0;   // the point is in the non-client area
    BOOL fWide = 1; // the names are UTF-16
};
static_assert(sizeof(DROPFILES) == 20);

// With index 0xFFFFFFFF: the number of names. Otherwise, with a null `file`, the length in units of name
// `index` (without its NUL); with a buffer, copies at most `count` - 1 units and a NUL into it and returns
// the units copied, as the PC does. 0 for an index out of range or a malformed block. Never reads past the
// block; a name the block ends inside ends the list.
UINT DragQueryFileW(HDROP drop, UINT index, char16_t* file, UINT count);

// Every name of the list, in order.
std::vector<std::u16string> droppedFileNames(HDROP drop);
// A new movable block with the list of `names` (null when memory runs out).
[[nodiscard]] HDROP makeDropFiles(const std::vector<std::u16string>& names);

} // namespace shell
