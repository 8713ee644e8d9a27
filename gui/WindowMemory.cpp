/*
 * Carries the window's size, list view, splitter position and selected folder from one run to the
 * next. The settings are read once at construction, applied by the two restore methods, and
 * brought up to date and written by save. What cannot be read from the control at that moment
 * keeps its earlier value, so an incomplete save does not lose what was known.
 */
#include "gui/WindowMemory.h"

#include "host/core/ControlHost.h"
#include "host/core/PersonInput.h"
#include "host/core/ScriptError.h"
#include "host/core/ViewDriver.h"
#include "platform/ui/TreeCtrl.h"
#include "gui/Commands.h"
#include "text/Utf8.h"

#include <wx/display.h>
#include <wx/frame.h>

namespace gui {
namespace {

// The control may answer with a 16-bit or a 32-bit integer; both are widened to long. A failed
// call or another type gives nothing.
std::optional<long> longValue(const host::MemberResult& result)
{
    if (com::FAILED(result.hr))
        return std::nullopt;
    if (result.value.vt() == com::VT_I2)
        return result.value.asShort();
    if (result.value.vt() == com::VT_I4)
        return result.value.asLong();
    return std::nullopt;
}

} // namespace

// The settings are read through file_, as the parameter has been moved from by then; file_ must
// therefore be declared before settings_.
WindowMemory::WindowMemory(std::filesystem::path file)
    : file_(std::move(file)), settings_(file_.empty() ? WindowSettings{} : readWindowSettings(file_))
{
}

void WindowMemory::restoreSize(wxFrame& frame) const
{
    if (!settings_.width || !settings_.height)
        return;
    const int index = wxDisplay::GetFromWindow(&frame);
    const wxRect screen = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    const WindowSize size = fittedToScreen({*settings_.width, *settings_.height}, {screen.width, screen.height});
    frame.SetSize(size.width, size.height);
}

void WindowMemory::restoreViews(host::ControlHost& control,
                                const std::function<void(const std::function<void()>&)>& deliver) const
{
    host::EmbeddedControl& embedded = control.control();
    if (settings_.listView) {
        if (const int index = viewCommandIndex(*settings_.listView); index >= 0)
            (void)embedded.call(viewCommands()[static_cast<std::size_t>(index)].member, {});
    }
    const host::ViewDriver views(embedded.window());
    // Nothing is dragged when the position cannot be read or is already right. With the splitter
    // at 200 and 260 stored, the mouse goes down at x 202 and up at x 260.
    if (settings_.splitter) {
        // The splitter is dragged where it was, as the person dragged it: the control keeps it inside its
        // window by its own rules (its property would take only part of the positions a drag reaches).
        if (const std::optional<long> now = longValue(embedded.call(u"SplitterPos", {})); now && *now != *settings_.splitter) {
            const win::LONG from = static_cast<win::LONG>(*now) + 2;
            const win::LONG to = *settings_.splitter;
            deliver([&] { host::dragMouse(views.control(), {from, 10}, {to, 10}); });
        }
    }
    if (settings_.folder && *settings_.folder != "/") {
        // Selected as the person would pick it in the tree; a folder the phone no longer has leaves the root.
        try {
            const ui::HTREEITEM item = views.treeItem(Lang::Platform::fromUtf8(*settings_.folder));
            deliver([&] { host::click(views.treeWindow(), views.treePoint(item)); });
        } catch (const host::ScriptError&) {
        }
    }
}

std::optional<std::string> WindowMemory::save(const wxFrame& frame, host::ControlHost& control)
{
    // A maximized or iconized frame does not have the size to come back to, so the stored one
    // stays.
    if (!frame.IsMaximized() && !frame.IsIconized()) {
        settings_.width = frame.GetSize().GetWidth();
        settings_.height = frame.GetSize().GetHeight();
    }
    host::EmbeddedControl& embedded = control.control();
    if (const std::optional<long> splitter = longValue(embedded.call(u"SplitterPos", {})))
        settings_.splitter = static_cast<int>(*splitter);
    // Only a state that has a view command is stored, since restoreViews goes through that
    // command.
    if (const std::optional<long> view = longValue(embedded.call(u"GetListState", {})); view && viewCommandIndex(*view) >= 0)
        settings_.listView = static_cast<int>(*view);
    const host::ViewDriver views(embedded.window());
    if (const ui::HTREEITEM selected = views.tree().GetSelectedItem())
        settings_.folder = Lang::Platform::toUtf8(views.treePath(selected));
    // Without a file the settings are still updated in memory, but nothing is written.
    if (file_.empty())
        return std::nullopt;
    return writeWindowSettings(file_, settings_);
}

} // namespace gui
