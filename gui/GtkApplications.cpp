// GTK and GIO directly: wxWidgets has no application chooser. GLib defines TRUE and FALSE itself, which the
// toolkit's build defines away for the platform's names; nothing of the platform is included here.
#undef TRUE
#undef FALSE
#include "gui/GtkApplications.h"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <memory>

namespace gui {
namespace {

struct ObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using Object = std::unique_ptr<T, ObjectRelease>;

struct ErrorRelease {
    void operator()(GError* error) const { g_error_free(error); }
};
using Error = std::unique_ptr<GError, ErrorRelease>;

struct TextRelease {
    void operator()(gchar* text) const { g_free(text); }
};
using Text = std::unique_ptr<gchar, TextRelease>;

struct WidgetRelease {
    void operator()(GtkWidget* widget) const { gtk_widget_destroy(widget); }
};
using Dialog = std::unique_ptr<GtkWidget, WidgetRelease>;

// The file's content type as the desktop sees it: from its data and its name, as a file manager asks.
Text contentType(const std::string& file)
{
    const Object<GFile> location(g_file_new_for_path(file.c_str()));
    GError* failure = nullptr;
    const Object<GFileInfo> info(g_file_query_info(location.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                   G_FILE_QUERY_INFO_NONE, nullptr, &failure));
    const Error error(failure);
    if (info) {
        if (const char* type = g_file_info_get_content_type(info.get()))
            return Text(g_strdup(type));
    }
    return Text(g_content_type_guess(file.c_str(), nullptr, 0, nullptr));
}

GtkWindow* toplevelOf(void* ownerWidget)
{
    if (!ownerWidget)
        return nullptr;
    GtkWidget* top = gtk_widget_get_toplevel(static_cast<GtkWidget*>(ownerWidget));
    return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

// The file goes to the application as a GFile: GIO puts its path into the argument vector as one
// argument, whatever characters it holds; no shell ever reads it.
LaunchOutcome launch(GAppInfo& application, const std::string& file)
{
    const Object<GFile> location(g_file_new_for_path(file.c_str()));
    GList files{location.get(), nullptr, nullptr};
    const Object<GdkAppLaunchContext> context(gdk_display_get_app_launch_context(gdk_display_get_default()));
    GError* failure = nullptr;
    const gboolean started = g_app_info_launch(&application, &files, G_APP_LAUNCH_CONTEXT(context.get()), &failure);
    const Error error(failure);
    if (started)
        return LaunchOutcome::started;
    std::fprintf(stderr, "kivexp-gui: %s could not be started: %s\n", g_app_info_get_name(&application),
                 error ? error->message : "no reason given");
    return LaunchOutcome::notStarted;
}

} // namespace

LaunchOutcome chooseApplicationAndLaunch(const std::string& file, void* ownerWidget)
{
    const Text type = contentType(file);
    if (!type)
        return LaunchOutcome::noneChosen;
    const Dialog chooser(gtk_app_chooser_dialog_new_for_content_type(
        toplevelOf(ownerWidget), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), type.get()));
    gtk_widget_set_name(chooser.get(), "application-chooser");
    if (gtk_dialog_run(GTK_DIALOG(chooser.get())) != GTK_RESPONSE_OK)
        return LaunchOutcome::noneChosen;
    const Object<GAppInfo> chosen(gtk_app_chooser_get_app_info(GTK_APP_CHOOSER(chooser.get())));
    if (!chosen)
        return LaunchOutcome::noneChosen;
    gtk_widget_hide(chooser.get());
    return launch(*chosen, file);
}

LaunchOutcome launchApplication(const std::string& commandLine, const std::string& file)
{
    GError* failure = nullptr;
    const Object<GAppInfo> application(
        g_app_info_create_from_commandline(commandLine.c_str(), "application", G_APP_INFO_CREATE_NONE, &failure));
    const Error error(failure);
    if (!application)
        return LaunchOutcome::notStarted;
    return launch(*application, file);
}

} // namespace gui
