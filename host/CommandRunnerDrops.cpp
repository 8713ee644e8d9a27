// Drops of PC files and folders on the views, drags from the list onto the views, and drags out to a PC
// folder, where the host's desktop plays the shell.
#include "host/CommandRunner.h"

#include "host/CommandArguments.h"
#include "host/HostSession.h"
#include "host/core/ScriptError.h"
#include "host/core/ValueText.h"
#include "platform/desktop/Shown.h"
#include "platform/shell/DragDropPlayers.h"
#include "platform/ui/ListCtrl.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"

namespace host {
namespace {

// The words of a drop or drag, with a last unquoted "ctrl" taken off as the Ctrl key held.
struct Words {
    std::vector<ScriptToken> words;
    bool control = false;
};

Words withoutControl(std::vector<ScriptToken> words)
{
    Words split{std::move(words), false};
    if (!split.words.empty() && !split.words.back().quoted && split.words.back().text == "ctrl") {
        split.control = true;
        split.words.pop_back();
    }
    return split;
}

// The list row of `name`, or beside the rows for "-".
std::u16string rowName(const ScriptToken& word) { return !word.quoted && word.text == "-" ? std::u16string() : wide(word); }

} // namespace

void CommandRunner::drop(const ScriptCommand& command)
{
    const char* usage = "drop tree PATH FILE... [ctrl] | drop list NAME|- FILE... [ctrl]";
    const Words split = withoutControl(command.arguments);
    if (split.words.size() < 3)
        throw ScriptError(std::string("usage: ") + usage);
    const std::string& view = split.words[0].text;
    const win::HWND window = viewWindow(view);
    const win::POINT point = viewPoint(view, view == "tree" ? wide(split.words[1]) : rowName(split.words[1]));
    std::vector<std::u16string> paths;
    for (std::size_t i = 2; i < split.words.size(); ++i)
        paths.push_back(wide(split.words[i]));
    const com::ComPtr<com::IDataObject> data = shell::makeShellDropData(paths);
    if (!data)
        throw ScriptError("out of memory for the dropped files");
    const com::DWORD keys = com::MK_LBUTTON | (split.control ? com::MK_CONTROL : 0);
    if (shell::dropOnWindow(window, *data, keys, point) == com::DROPEFFECT_NONE)
        out_ << "the " << view << " did not take the drop\n";
}

void CommandRunner::drag(const ScriptCommand& command)
{
    const char* usage = "drag NAME... to tree PATH [ctrl] | drag NAME... to list NAME|- [ctrl]";
    const Words split = withoutControl(command.arguments);
    const auto& words = split.words;
    const auto to = std::find_if(words.begin(), words.end(), [](const ScriptToken& word) { return !word.quoted && word.text == "to"; });
    if (to == words.begin() || words.end() - to != 3)
        throw ScriptError(std::string("usage: ") + usage);
    const std::string view = (to + 1)->text;
    const win::HWND target = viewWindow(view);
    const std::u16string where = view == "tree" ? wide(*(to + 2)) : rowName(*(to + 2));
    const com::DWORD keys = com::MK_LBUTTON | (split.control ? com::MK_CONTROL : 0);
    const std::vector<ScriptToken> names(words.begin(), to);
    // The drop is played where the pointer ends, once the drag has left the row.
    CommandRunner* runner = this;
    pressToDrag(command, names, DragAnswer{[runner, target, view, where, keys](com::IDataObject& data, com::DROPEFFECT allowed) {
        return shell::dropOnWindow(target, data, keys, runner->viewPoint(view, where), allowed);
    }, "onto the " + view + (where.empty() ? "" : " at \"" + narrow(where) + "\"")});
}

void CommandRunner::dragOut(const ScriptCommand& command)
{
    const auto& words = command.arguments;
    const auto to = std::find_if(words.begin(), words.end(), [](const ScriptToken& word) { return !word.quoted && word.text == "to"; });
    if (to == words.begin() || words.end() - to != 2)
        throw ScriptError("usage: drag-out NAME... to FOLDER");
    const std::u16string folder = wide(*(to + 1));
    std::ostream& out = out_;
    pressToDrag(command, std::vector<ScriptToken>(words.begin(), to), DragAnswer{[folder, &out](com::IDataObject& data, com::DROPEFFECT) {
        const shell::ReceivedVirtualFiles received = shell::receiveVirtualFiles(data, folder);
        out << "--- drag out\n";
        if (com::FAILED(received.descriptorResult))
            out << "no files: the descriptor failed with " << hresultText(received.descriptorResult)
                << (received.descriptorError.empty() ? "" : ": " + narrow(received.descriptorError)) << '\n';
        for (const shell::ReceivedVirtualFile& file : received.files) {
            out << "file " << oneLine(narrow(file.name));
            if (com::FAILED(file.contentsResult))
                out << ": its contents failed with " << hresultText(file.contentsResult) << '\n';
            else
                out << " (" << file.contents.size() << " bytes)" << (file.written ? "" : ", not written") << '\n';
        }
        return com::SUCCEEDED(received.preferredEffectResult) ? static_cast<com::DROPEFFECT>(received.preferredEffect)
                                                             : com::DROPEFFECT_COPY;
    }, "onto the PC folder \"" + narrow(folder) + "\""});
}

void CommandRunner::pressToDrag(const ScriptCommand& command, const std::vector<ScriptToken>& names, DragAnswer answer)
{
    const ViewDriver views = session_.views();
    const win::HWND list = views.listWindow();
    // The rows but the last are picked as `select` picks them (a click that does not move drags
    // nothing); the last is pressed (with Ctrl when it joins others), and the drag starts from that press.
    for (std::size_t i = 0; i + 1 < names.size(); ++i)
        click(list, viewPoint("list", wide(names[i])), i == 0 ? Modifier::none : Modifier::control);
    const win::POINT point = viewPoint("list", wide(names.back()));
    expectFirst(command, std::move(answer));
    const win::WPARAM buttons = win::MK_LBUTTON | (names.size() > 1 ? win::MK_CONTROL : 0);
    const win::LPARAM at = win::MAKELPARAM(static_cast<win::WORD>(point.x), static_cast<win::WORD>(point.y));
    win::PostMessageW(list, win::WM_LBUTTONDOWN, buttons, at);
    win::PostMessageW(list, win::WM_LBUTTONUP, 0, at);
    win::pumpPending();
}

} // namespace host
