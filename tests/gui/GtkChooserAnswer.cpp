// GTK directly, apart from the platform's headers (GLib's TRUE and FALSE are its own).
#undef TRUE
#undef FALSE
#include "GtkChooserAnswer.h"

#include <gtk/gtk.h>

namespace guitest {

void GtkChooserAnswer::Notify()
{
    // The list is GTK's own copy of its toplevel pointers, so only the list is freed and not the
    // widgets.
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* chooser = nullptr;
    for (GList* each = windows; each; each = each->next) {
        auto* widget = static_cast<GtkWidget*>(each->data);
        if (gtk_widget_get_visible(widget) && std::string(gtk_widget_get_name(widget)) == "application-chooser")
            chooser = widget;
    }
    g_list_free(windows);
    if (!chooser || !GTK_IS_APP_CHOOSER(chooser))
        return;
    // The timer repeats every 50 ms until it finds the chooser. It is stopped before the response
    // goes out, so no later tick answers again.
    Stop();
    gchar* type = gtk_app_chooser_get_content_type(GTK_APP_CHOOSER(chooser));
    contentType_ = type ? type : "";
    g_free(type);
    answered_ = true;
    gtk_dialog_response(GTK_DIALOG(chooser), button_ == Button::ok ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
}

} // namespace guitest

