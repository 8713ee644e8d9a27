#include "gui/WindowDesktop.h"

#include "gui/ApplicationChooser.h"
#include "gui/DragStart.h"
#include "gui/FileChooserStyle.h"
#include "gui/MessageBoxStyle.h"
#include "gui/OutgoingDrag.h"
#include "gui/ShellOpen.h"
#include "platform/desktop/DialogDriver.h"
#include "System/Io/HostPath.h"
#include "platform/shell/DragDropPlayers.h"
#include "platform/ui/Menu.h"
#include "text/Utf8.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <memory>
#include <vector>

namespace gui {
namespace {

wxString toWx(const std::u16string& text) { return wxString::FromUTF8(Lang::Platform::toUtf8(text)); }
std::u16string fromWx(const wxString& text) { return Lang::Platform::fromUtf8(text.utf8_string()); }

// The control's menu as a native one: the same entries, checks and grayed entries. The toolkit takes
// ids below 0x7FFF only, which the control's commands need not be: entry n (from 1) stands for
// commands[n - 1].
std::unique_ptr<wxMenu> toWxMenu(const ui::Menu& menu, std::vector<desktop::UINT>& commands)
{
    auto native = std::make_unique<wxMenu>();
    for (std::size_t position = 0; position < menu.count(); ++position) {
        const ui::Menu::Item& item = menu.item(position);
        if (item.separator) {
            native->AppendSeparator();
            continue;
        }
        // A tab in the control's text shows a shortcut the control handles itself; the native menu must
        // not take it as an accelerator of its own.
        const std::u16string text = item.text.substr(0, item.text.find(u'\t'));
        wxMenuItem* added = nullptr;
        if (item.popup) {
            added = native->AppendSubMenu(toWxMenu(*item.popup, commands).release(), toWx(text)); // it owns it
        } else {
            commands.push_back(item.command);
            const int id = static_cast<int>(commands.size());
            added = item.state & ui::MF_CHECKED ? native->AppendCheckItem(id, toWx(text)) : native->Append(id, toWx(text));
        }
        if (item.state & ui::MF_CHECKED)
            added->Check(true);
        if (item.state & (ui::MF_GRAYED | ui::MF_DISABLED))
            added->Enable(false);
    }
    return native;
}

} // namespace

WindowDesktop::WindowDesktop(wxWindow* owner, std::function<void()> waitDialogsChanged,
                             std::function<ReplaceQuestion()> replaceQuestion)
    : owner_(owner), dialogs_(owner), waitDialogsChanged_(std::move(waitDialogsChanged)),
      replaceQuestion_(std::move(replaceQuestion))
{
}

int WindowDesktop::messageBox(const std::u16string& text, const std::u16string& caption, UINT flags)
{
    // The toolkit's own message dialog, made of its widgets, so that its buttons are found by their ids.
    wxGenericMessageDialog box(owner_, toWx(text), toWx(caption), messageDialogStyle(flags));
    return messageBoxResult(flags, box.ShowModal());
}

desktop::UINT WindowDesktop::trackPopupMenu(const ui::Menu& menu, UINT, int, int)
{
    // Shown where the pointer is, which is where the person clicked.
    std::vector<UINT> commands;
    const std::unique_ptr<wxMenu> native = toWxMenu(menu, commands);
    const int chosen = owner_->GetPopupMenuSelectionFromUser(*native, owner_->ScreenToClient(wxGetMousePosition()));
    if (chosen <= 0 || static_cast<std::size_t>(chosen) > commands.size())
        return 0;
    const UINT command = commands[static_cast<std::size_t>(chosen) - 1];
    // Grayed entries cannot be chosen, whatever the toolkit let through.
    const ui::Menu::Item* entry = menu.findCommand(command);
    return entry && !(entry->state & (ui::MF_GRAYED | ui::MF_DISABLED)) ? command : 0;
}

void WindowDesktop::runModal(ui::Dialog& dialog) { dialogs_.runModal(dialog); }

void WindowDesktop::runPropertySheet(ui::PropertySheet& sheet) { dialogs_.runPropertySheet(sheet); }

void WindowDesktop::windowCreated(const ui::Dialog& window)
{
    dialogs_.windowCreated(window);
    waitDialogsChanged_();
}

void WindowDesktop::windowChanged(const ui::Dialog& window, const ui::DialogChange& change)
{
    dialogs_.windowChanged(window, change);
    waitDialogsChanged_(); // a change of visibility shows or hides it
}

void WindowDesktop::windowDestroyed(const ui::Dialog& window)
{
    dialogs_.windowDestroyed(window);
    waitDialogsChanged_();
}

int WindowDesktop::shellExecute(const desktop::ShellExecuteRequest& request)
{
    // "openas" is what the control asks once the desktop has no application for the file: the person picks one.
    if (request.verb == u"openas")
        return openWithChosenApplication(request, owner_);
    return openWithApplication(request);
}

desktop::FileChooserResult WindowDesktop::chooseFile(const desktop::FileChooserRequest& request)
{
    const bool save = request.kind == desktop::FileChooserRequest::Kind::save;
    const wxString title = request.title.empty() ? wxString(save ? "Save As" : "Open") : toWx(request.title);
    const std::optional<std::string> folder =
        request.initialDirectory.empty() ? std::nullopt : System::Io::hostPath(request.initialDirectory);
    wxFileDialog chooser(owner_, title, folder ? wxString::FromUTF8(*folder) : wxString(), toWx(request.initialName),
                         wxString::FromUTF8(fileDialogWildcard(request.filter)), fileDialogStyle(request));
    chooser.SetName("file-chooser");
    if (chooser.ShowModal() != wxID_OK)
        return std::nullopt;
    std::vector<std::u16string> chosen;
    if (chooser.HasFlag(wxFD_MULTIPLE)) {
        wxArrayString paths;
        chooser.GetPaths(paths);
        for (const wxString& path : paths)
            chosen.push_back(fromWx(path));
    } else {
        wxString path = chooser.GetPath();
        // A saved file without an extension gets the request's default one, as the PC's dialog adds it.
        if (save && !request.defaultExtension.empty() && wxFileName(path).GetExt().empty())
            path += "." + toWx(request.defaultExtension);
        chosen.push_back(fromWx(path));
    }
    return chosen;
}

com::DROPEFFECT WindowDesktop::doDragDrop(com::IDataObject& data, com::DROPEFFECT allowed, const ui::RECT*)
{
    // The press that started it is still the toolkit's current event, which its drag starts from.
    if (!pointerLeavesPress())
        return com::DROPEFFECT_NONE;
    ownDrag_.begin(data, allowed);
    com::DROPEFFECT effect = OutgoingDrag(*owner_, exportFolder_, replaceQuestion_()).run(data, allowed);
    ownDrag_.end();
    // A drop on the window's own views is played on the control's drop target now that the drag is over.
    if (const std::optional<OwnDrag::Drop> drop = ownDrag_.takeDrop())
        effect = shell::dropOnWindow(drop->window, data, drop->keys, drop->point, allowed);
    return effect;
}

void WindowDesktop::beep(UINT) { wxBell(); }

} // namespace gui
