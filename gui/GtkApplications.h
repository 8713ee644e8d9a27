#pragma once

#include <string>

namespace gui {

// Starting applications through GTK and GIO (kept apart: GLib's TRUE and FALSE are not the platform's).
enum class LaunchOutcome { started, noneChosen, notStarted };

// GTK's application chooser for `file`'s content type over the toplevel of `ownerWidget` (a GtkWidget, or
// null), then the chosen application started with the file as one argument.
LaunchOutcome chooseApplicationAndLaunch(const std::string& file, void* ownerWidget);

// The application of a desktop entry's Exec line (`commandLine`, "%f" standing for the file) started with
// `file` as one argument, as the chosen one is started.
LaunchOutcome launchApplication(const std::string& commandLine, const std::string& file);

} // namespace gui
