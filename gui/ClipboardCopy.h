#pragma once

#include "gui/GtkClipboardOwner.h"
#include "gui/PrivateExportFolder.h"
#include "platform/com/ComPtr.h"
#include "platform/com/DataObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {
class EmbeddedControl;
}

namespace gui {

// Copy (Ctrl+C) on the list's rows: the control's data of the selected files (the same virtual files a
// drag of them offers) on the clipboard as text/uri-list and x-special/gnome-copied-files. The files are
// made from the phone only when a paste first asks for them, in a private folder of the copy's own, and
// every later paste of the same copy gets the same files. The folder is emptied when the window closes,
// and when another program takes the clipboard while no paste of it is being answered (the files a
// program was handed during its paste stay until the window closes).
class ClipboardCopy {
public:
    // `failed` is told why a paste got nothing, for the status bar.
    explicit ClipboardCopy(std::function<void(const std::string&)> failed);
    ~ClipboardCopy();
    ClipboardCopy(const ClipboardCopy&) = delete;
    ClipboardCopy& operator=(const ClipboardCopy&) = delete;

    // Copies the selected rows of `control`. What the status bar should say.
    std::string copy(host::EmbeddedControl& control);

    // Gives the clipboard up and empties the folder; for before the control goes, whose module the copy's
    // data lives in.
    void forget() { current_.reset(); }

    // Whether the clipboard holds the last copy.
    bool holdsClipboard() const { return current_ && current_->owner && current_->owner->holds(); }

private:
    struct Copied {
        com::ComPtr<com::IDataObject> data;
        std::optional<PrivateExportFolder> folder;
        std::optional<std::vector<std::string>> files; // once made, the host paths in order
        bool answering = false;
        bool lost = false;
        std::unique_ptr<GtkClipboardOwner> owner; // last: it goes first, before what it answers from
    };

    std::optional<std::string> render(Copied& copied, GtkClipboardOwner::Target target);
    static void lose(Copied& copied);

    std::function<void(const std::string&)> failed_;
    std::unique_ptr<Copied> current_;
};

} // namespace gui
