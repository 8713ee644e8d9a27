// GTK directly. GLib defines TRUE and FALSE itself, which the toolkit's build defines away for the
// platform's names; nothing of the platform is included here.
#undef TRUE
#undef FALSE
#include "gui/GtkClipboardOwner.h"

#include <gtk/gtk.h>

namespace gui {
namespace {

enum TargetInfo : guint { kUriList = 1, kCopiedFiles = 2 };

void provide(GtkClipboard*, GtkSelectionData* selection, guint info, gpointer owner)
{
    const auto target = info == kCopiedFiles ? GtkClipboardOwner::Target::copiedFiles : GtkClipboardOwner::Target::uriList;
    // Nothing set: GTK answers the paste with no data, which the other program takes as a refusal.
    if (const std::optional<std::string> bytes = static_cast<const GtkClipboardOwner*>(owner)->renderFor(target))
        gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                               reinterpret_cast<const guchar*>(bytes->data()), static_cast<gint>(bytes->size()));
}

void clear(GtkClipboard*, gpointer owner) { static_cast<GtkClipboardOwner*>(owner)->release(); }

} // namespace

GtkClipboardOwner::GtkClipboardOwner(Render render, std::function<void()> lost)
    : render_(std::move(render)), lost_(std::move(lost))
{
    static const GtkTargetEntry targets[] = {
        {const_cast<gchar*>("x-special/gnome-copied-files"), 0, kCopiedFiles},
        {const_cast<gchar*>("text/uri-list"), 0, kUriList},
    };
    holds_ = gtk_clipboard_set_with_data(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), targets, G_N_ELEMENTS(targets),
                                         &provide, &clear, this) != FALSE;
}

GtkClipboardOwner::~GtkClipboardOwner()
{
    if (!holds_)
        return;
    lost_ = nullptr;
    // Calls clear, so that GTK keeps no pointer to this.
    gtk_clipboard_clear(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
}

void GtkClipboardOwner::release()
{
    holds_ = false;
    if (lost_)
        lost_();
}

} // namespace gui
