#pragma once

#include "gui/UriList.h"

#include <string_view>

namespace gui {

// What a file manager's x-special/gnome-copied-files names: "copy" or "cut" on the first line, then one URI
// a line, read by the rules of a dropped text/uri-list (local files only, or the first entry that is not one).
DroppedFiles localFilesOfCopiedFiles(std::string_view copiedFiles);

} // namespace gui
