// Speaks GTK directly: the direct-save property lives on the drag's source window, which only GTK knows.
#include "gui/OutgoingDrag.h"

#include "gui/UriList.h"
#include "platform/com/LockedBlock.h"
#include "platform/com/UniqueStgMedium.h"
#include "platform/shell/FileDescriptor.h"
#include "platform/win/ClipboardFormat.h"
#include "text/Utf8.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/window.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>

// The toolkit's build defines TRUE and FALSE as the platform's names; GLib's headers define their own.
#undef TRUE
#undef FALSE
#include <gtk/gtk.h>

namespace gui {
namespace {

constexpr const char* kDirectSave = "XdndDirectSave0";
constexpr const char* kUriList = "text/uri-list";

GdkAtom atom(const char* name) { return gdk_atom_intern_static_string(name); }

std::string hostName()
{
    char name[256] = {};
    return ::gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
}

// The first file's name, which direct save proposes to the target: it names the folder by answering
// with a URI of that name in it.
std::u16string firstFileName(com::IDataObject& data)
{
    com::FORMATETC request;
    request.cfFormat = static_cast<com::CLIPFORMAT>(win::RegisterClipboardFormatW(u"FileGroupDescriptorW"));
    request.tymed = com::TYMED_HGLOBAL;
    com::UniqueStgMedium medium;
    if (com::FAILED(data.GetData(&request, medium.put())) || medium->tymed != com::TYMED_HGLOBAL)
        return {};
    const com::LockedBlock block(medium->hGlobal);
    if (block.size() < shell::fileGroupDescriptorSize(1))
        return {};
    shell::FILEDESCRIPTORW first;
    std::memcpy(&first, block.bytes() + shell::fileGroupDescriptorSize(0), sizeof first);
    const char16_t* name = first.cFileName;
    return std::u16string(name, std::find(name, name + shell::MAX_PATH, u'\0'));
}

// What the drag offers the toolkit: the formats other programs may ask for, each made the first time it
// is asked for and kept for the rest of the drag (the toolkit asks for the size and then the bytes).
class DragFormats : public wxDataObject {
public:
    DragFormats(com::IDataObject& data, PrivateExportFolder& privateFolder, const ReplaceQuestion& askReplace)
        : data_(data), privateFolder_(privateFolder), askReplace_(askReplace)
    {
    }

    // The drag's source window, which carries the direct-save property; null until the drag begins.
    GdkWindow* sourceWindow = nullptr;

    wxDataFormat GetPreferredFormat(Direction) const override { return wxDataFormat(kDirectSave); }
    size_t GetFormatCount(Direction direction) const override { return direction == Get ? 2 : 0; }
    void GetAllFormats(wxDataFormat* formats, Direction direction) const override
    {
        if (direction != Get)
            return;
        formats[0] = wxDataFormat(kDirectSave);
        formats[1] = wxDataFormat(kUriList);
    }
    size_t GetDataSize(const wxDataFormat& format) const override { return answer(format).size(); }
    bool GetDataHere(const wxDataFormat& format, void* buffer) const override
    {
        const std::string& bytes = answer(format);
        std::copy(bytes.begin(), bytes.end(), static_cast<char*>(buffer));
        return true;
    }
    bool SetData(const wxDataFormat&, size_t, const void*) override { return false; }

    // Once the drag is over: the question about each file that direct save kept for its taken name.
    void askAboutKeptFiles()
    {
        if (directSaved_ && askReplace_)
            replaceKeptFiles(data_, *directSaved_, askReplace_);
    }

private:
    const std::string& answer(const wxDataFormat& format) const
    {
        static const std::string nothing;
        if (format == wxDataFormat(kDirectSave)) {
            if (!directSave_)
                directSave_ = saveWhereTheTargetSays();
            return *directSave_;
        }
        if (format == wxDataFormat(kUriList)) {
            if (!uriList_)
                uriList_ = uriListOfPrivateCopies();
            return *uriList_;
        }
        return nothing;
    }

    // Direct save: the target has put the URI of the file it wants in the source window's property.
    // "S" when every file was written or kept, "E" otherwise (the target then reports the failure). No
    // window of the toolkit takes input until the drag is over, so a taken name is kept for now and
    // asked about once it is (askAboutKeptFiles).
    std::string saveWhereTheTargetSays() const
    {
        const std::optional<std::string> folder = folderTheTargetNames();
        if (!folder)
            return "E";
        directSaved_ = exportVirtualFiles(data_, *folder);
        return directSaved_->complete() ? "S" : "E";
    }

    std::optional<std::string> folderTheTargetNames() const
    {
        if (!sourceWindow)
            return std::nullopt;
        GdkAtom type = nullptr;
        gint format = 0;
        gint length = 0;
        guchar* bytes = nullptr;
        if (!gdk_property_get(sourceWindow, atom(kDirectSave), atom("text/plain"), 0, 4096, FALSE, &type, &format,
                              &length, &bytes))
            return std::nullopt;
        std::string uri(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        g_free(bytes);
        // Direct save names the target's machine in the URI; this machine's own name is a local file.
        if (const std::string here = "file://" + hostName() + "/"; uri.rfind(here, 0) == 0)
            uri = "file:///" + uri.substr(here.size());
        const DroppedFiles named = localFilesOf(uri);
        if (named.paths.size() != 1)
            return std::nullopt;
        const std::string& file = named.paths.front();
        return file.substr(0, file.rfind('/') + 1);
    }

    std::string uriListOfPrivateCopies() const
    {
        std::string list;
        for (const std::string& path : privateFolder_.exportFiles(data_).writtenPaths())
            list += fileUriOf(path) + "\r\n";
        return list;
    }

    com::IDataObject& data_;
    PrivateExportFolder& privateFolder_;
    const ReplaceQuestion& askReplace_;
    mutable std::optional<std::string> directSave_;
    mutable std::optional<std::string> uriList_;
    mutable std::optional<VirtualFileExport> directSaved_;
};

struct BeginContext {
    DragFormats* formats;
    std::string proposedName;
};

void onDragBegin(GtkWidget*, GdkDragContext* context, gpointer user)
{
    auto& begin = *static_cast<BeginContext*>(user);
    GdkWindow* window = gdk_drag_context_get_source_window(context);
    begin.formats->sourceWindow = window;
    if (window && !begin.proposedName.empty())
        gdk_property_change(window, atom(kDirectSave), atom("text/plain"), 8, GDK_PROP_MODE_REPLACE,
                            reinterpret_cast<const guchar*>(begin.proposedName.data()),
                            static_cast<gint>(begin.proposedName.size()));
}

com::DROPEFFECT effectOf(wxDragResult result)
{
    switch (result) {
    case wxDragCopy: return com::DROPEFFECT_COPY;
    case wxDragMove: return com::DROPEFFECT_MOVE;
    case wxDragLink: return com::DROPEFFECT_LINK;
    default: return com::DROPEFFECT_NONE;
    }
}

} // namespace

OutgoingDrag::OutgoingDrag(wxWindow& source, PrivateExportFolder& privateFolder, ReplaceQuestion askReplace)
    : source_(source), privateFolder_(privateFolder), askReplace_(std::move(askReplace))
{
}

com::DROPEFFECT OutgoingDrag::run(com::IDataObject& data, com::DROPEFFECT allowed)
{
    DragFormats formats(data, privateFolder_, askReplace_);
    BeginContext begin{&formats, Lang::Platform::toUtf8(firstFileName(data))};
    wxDropSource drag(formats, &source_);
    // The toolkit begins the drag on the widget it chose for the window (its client area, where there is
    // one), which is told when it has begun.
    GtkWidget* widget = drag.m_widget;
    const gulong handler = g_signal_connect(widget, "drag-begin", G_CALLBACK(onDragBegin), &begin);
    const wxDragResult result = drag.DoDragDrop((allowed & com::DROPEFFECT_MOVE) ? wxDrag_AllowMove : wxDrag_CopyOnly);
    g_signal_handler_disconnect(widget, handler);
    if (formats.sourceWindow)
        gdk_property_delete(formats.sourceWindow, atom(kDirectSave));
    formats.askAboutKeptFiles();
    return effectOf(result) & allowed;
}

} // namespace gui
