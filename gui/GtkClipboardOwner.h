#pragma once

#include <functional>
#include <optional>
#include <string>

namespace gui {

// The window's hold on the clipboard for one copy of files, through GTK (the file targets are not ones
// wxWidgets offers). It offers text/uri-list and x-special/gnome-copied-files, whose bytes `render` makes
// only when a paste asks for one (nothing: the paste gets none). `lost` is told once another program (or
// another copy) takes the clipboard. Letting go of this gives the clipboard up if it still holds it.
class GtkClipboardOwner {
public:
    enum class Target { uriList, copiedFiles };
    using Render = std::function<std::optional<std::string>(Target)>;

    GtkClipboardOwner(Render render, std::function<void()> lost);
    ~GtkClipboardOwner();
    GtkClipboardOwner(const GtkClipboardOwner&) = delete;
    GtkClipboardOwner& operator=(const GtkClipboardOwner&) = delete;

    // Whether the clipboard was taken and is still this copy's.
    bool holds() const noexcept { return holds_; }

    // For GTK's callbacks.
    std::optional<std::string> renderFor(Target target) const { return render_(target); }
    void release();

private:
    Render render_;
    std::function<void()> lost_;
    bool holds_ = false;
};

} // namespace gui
