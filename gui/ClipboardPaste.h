#pragma once

#include "platform/win/Types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace desktop {
class Desktop;
}

namespace gui {

// Paste (Ctrl+V) of files another program copied (x-special/gnome-copied-files, or text/uri-list): they
// reach the control as PC files dropped on the tree's selected directory, so that the control's drop runs
// as it runs for a drag from a file manager, with its questions and its progress, and with its rules for
// a drop that comes while a command runs (refused, with its DebugMessage). A list naming anything but
// local files is refused as a whole: the window shows "Only local files can be dropped: <uri>" and
// nothing is written.
class ClipboardPaste {
public:
    using Deliver = std::function<void(const std::function<void()>&)>;

    // `deliver` runs input to the control as the window runs the person's.
    ClipboardPaste(desktop::Desktop& desktop, Deliver deliver);

    // Pastes into the control whose window is `control`. What the status bar should say when nothing was
    // handed to the control (the clipboard had no files, or the tree no selected directory), else nothing.
    std::optional<std::string> paste(win::HWND control);

private:
    desktop::Desktop& desktop_;
    Deliver deliver_;
};

// Plays a drop of PC files `paths` (host paths) on the tree's selected directory; false when the tree has
// none or did not take the drop.
bool dropOnSelectedDirectory(win::HWND control, const std::vector<std::string>& paths);

} // namespace gui
