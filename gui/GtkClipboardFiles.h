#pragma once

#include "gui/UriList.h"

#include <optional>

namespace gui {

// The files on the clipboard now, as a paste reads them: the target a file manager offers first
// (x-special/gnome-copied-files), else text/uri-list. Nothing when it offers neither (or its owner gives
// nothing). Waits for the owner's answer in a loop of GTK's own.
std::optional<DroppedFiles> readClipboardFiles();

} // namespace gui
