/*
 * Turns a paste of files into a drop on the tree's selected directory. paste() reads the clipboard
 * and stops with a status text or a message box when there is no list, an empty one or a refused
 * one. Otherwise deliver_ runs dropOnSelectedDirectory(), which wraps the paths in a data object
 * and plays the drop at the selected item's point. The result comes back through a local captured
 * by reference, so deliver_ must run its function before it returns.
 */
#include "gui/ClipboardPaste.h"

#include "gui/GtkClipboardFiles.h"
#include "host/core/ViewDriver.h"
#include "platform/desktop/Desktop.h"
#include "platform/shell/DragDropPlayers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/win/Message.h"
#include "text/Utf8.h"


namespace gui {

bool dropOnSelectedDirectory(win::HWND control, const std::vector<std::string>& paths)
{
    const host::ViewDriver views(control);
    const ui::HTREEITEM selected = views.tree().GetSelectedItem();
    if (!selected)
        return false;
    std::vector<std::u16string> names;
    names.reserve(paths.size());
    for (const std::string& path : paths)
        names.push_back(Lang::Platform::fromUtf8(path)); // a host path is a PC path to the control
    const com::ComPtr<com::IDataObject> data = shell::makeShellDropData(names);
    if (!data)
        return false;
    // Copy is the only effect offered, and DROPEFFECT_NONE as the answer means that the drop was
    // not taken.
    const bool taken = shell::dropOnWindow(views.treeWindow(), *data, com::MK_LBUTTON, views.treePoint(selected),
                                           com::DROPEFFECT_COPY) != com::DROPEFFECT_NONE;
    // The tree posted the drop to the control, which runs it now.
    win::pumpPending();
    return taken;
}

ClipboardPaste::ClipboardPaste(desktop::Desktop& desktop, Deliver deliver)
    : desktop_(desktop), deliver_(std::move(deliver))
{
}

std::optional<std::string> ClipboardPaste::paste(win::HWND control)
{
    const std::optional<DroppedFiles> files = readClipboardFiles();
    // A refusal without paths has to get past this test, or the status bar would call the
    // clipboard empty instead of the box below naming the entry.
    if (!files || (files->paths.empty() && !files->refused))
        return std::string("The clipboard holds no files to paste.");
    if (files->refused) {
        // The same box as for a drop of such a list.
        (void)desktop_.messageBox(u"Only local files can be dropped: " + Lang::Platform::fromUtf8(*files->refused),
                                  u"KIV Explorer", ui::MB_OK | ui::MB_ICONERROR);
        return std::nullopt;
    }
    bool dropped = false;
    deliver_([&] { dropped = dropOnSelectedDirectory(control, files->paths); });
    if (!dropped)
        return std::string("The files cannot be pasted: the tree has no directory selected.");
    return std::nullopt;
}

} // namespace gui
