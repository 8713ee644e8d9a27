#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gui {

// What the window keeps between runs. Each value is there only when the file held a usable one.
struct WindowSettings {
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> splitter;
    // The list's view as GetListState numbers it (0 large icons, 1 details, 2 small icons, 3 list).
    std::optional<int> listView;
    // The phone folder the tree showed last, as the tree writes its path ("/" for the root), in UTF-8.
    std::optional<std::string> folder;
};

// Where the window keeps them: kivexp/window.conf in $XDG_CONFIG_HOME, or in ~/.config when that is not
// set (or not an absolute path). Empty when there is no home to put it in.
std::filesystem::path windowSettingsFile();

// The settings in `file`, value by value: a missing or unreadable file, a line that is not "name=value",
// an unknown name, a number that is not one or is out of range, a folder that is not UTF-8 text, all leave
// that value out. Never throws.
WindowSettings readWindowSettings(const std::filesystem::path& file);

// Replaces `file` with `settings` as a whole: written beside it under a temporary name and renamed over it,
// so that a crash or a full disk leaves the old file or the new one, never part of one. The folder is made
// when missing. The reason when it could not be written, nothing when it was.
std::optional<std::string> writeWindowSettings(const std::filesystem::path& file, const WindowSettings& settings);

// A width and a height that fit `screen`: no larger than it, and no smaller than a window that still shows
// the tree and the list.
struct WindowSize {
    int width;
    int height;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};
WindowSize fittedToScreen(WindowSize wanted, WindowSize screen);

} // namespace gui
