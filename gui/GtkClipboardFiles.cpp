// GTK directly: the clipboard's file targets are not ones wxWidgets names. GLib defines TRUE and FALSE
// itself, which the toolkit's build defines away for the platform's names; nothing of the platform is
// included here.
#undef TRUE
#undef FALSE
#include "gui/GtkClipboardFiles.h"

#include "gui/CopiedFiles.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>

namespace gui {
namespace {

constexpr const char* kCopiedFiles = "x-special/gnome-copied-files";
constexpr const char* kUriList = "text/uri-list";

struct SelectionRelease {
    void operator()(GtkSelectionData* data) const { gtk_selection_data_free(data); }
};

struct TargetsRelease {
    void operator()(GdkAtom* targets) const { g_free(targets); }
};

// A negative length is GTK's sign that the owner gave no data, so it yields nullopt, while a
// length of 0 yields an empty string. The bytes are copied, since the selection data is freed on
// return.
std::optional<std::string> contents(GtkClipboard* clipboard, const char* target)
{
    const std::unique_ptr<GtkSelectionData, SelectionRelease> data(
        gtk_clipboard_wait_for_contents(clipboard, gdk_atom_intern_static_string(target)));
    if (!data || gtk_selection_data_get_length(data.get()) < 0)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const char*>(gtk_selection_data_get_data(data.get()));
    return std::string(bytes, static_cast<std::size_t>(gtk_selection_data_get_length(data.get())));
}

bool offers(const GdkAtom* targets, gint count, const char* target)
{
    // Interning gives one atom for equal names, so comparing atoms compares the target names
    // without reading any text.
    const GdkAtom wanted = gdk_atom_intern_static_string(target);
    for (gint i = 0; i < count; ++i)
        if (targets[i] == wanted)
            return true;
    return false;
}

} // namespace

std::optional<DroppedFiles> readClipboardFiles()
{
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    GdkAtom* targets = nullptr;
    gint count = 0;
    // A false answer leaves no array to free. After a true one the array belongs to the caller,
    // hence the owner taken right below.
    if (!gtk_clipboard_wait_for_targets(clipboard, &targets, &count))
        return std::nullopt;
    const std::unique_ptr<GdkAtom, TargetsRelease> ownedTargets(targets);
    // Being offered and being delivered are separate requests to the owner. When this target is
    // listed but its contents don't arrive, control falls through to the URI list instead of
    // giving up.
    if (offers(targets, count, kCopiedFiles)) {
        if (const std::optional<std::string> text = contents(clipboard, kCopiedFiles))
            return localFilesOfCopiedFiles(*text);
    }
    if (offers(targets, count, kUriList)) {
        if (const std::optional<std::string> text = contents(clipboard, kUriList))
            return localFilesOf(*text);
    }
    return std::nullopt;
}

} // namespace gui
