#pragma once

#include "gui/WindowSettings.h"

#include <filesystem>
#include <functional>

class wxFrame;

namespace host {
class ControlHost;
}

namespace gui {

// What the window remembers between runs (its size, the splitter, the list's view and the phone folder it
// showed), read when it opens and written when it closes. A file it cannot read or write costs only what
// it would have remembered: the window works as on a first run, and no box is shown.
class WindowMemory {
public:
    // Reads `file` (empty: nothing is remembered or written).
    explicit WindowMemory(std::filesystem::path file);

    // Gives `frame` the remembered size, fitted to the screen it is on.
    void restoreSize(wxFrame& frame) const;
    // Once the control shows the phone: the remembered splitter and view, and the remembered folder
    // selected again when the phone still has it. `deliver` runs the person's input as the window does.
    void restoreViews(host::ControlHost& control, const std::function<void(const std::function<void()>&)>& deliver) const;
    // Keeps what the window and the control show now; the reason when it could not be written.
    std::optional<std::string> save(const wxFrame& frame, host::ControlHost& control);

private:
    std::filesystem::path file_;
    WindowSettings settings_;
};

} // namespace gui
