#include "gui/ViewDropTarget.h"

#include "gui/ControlPanel.h"
#include "gui/DropOwner.h"
#include "gui/OwnDrag.h"
#include "gui/UriList.h"
#include "platform/shell/DragDropPlayers.h"
#include "platform/shell/PcPath.h"
#include "platform/win/DropTargetRegistry.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "text/Utf8.h"

#include <wx/dataobj.h>
#include <wx/utils.h>

#include <optional>

namespace gui {
namespace {

// The raw bytes of a dropped `text/uri-list`; the toolkit's own file list would drop what is not a local
// file without a word.
class UriListData : public wxDataObjectSimple {
public:
    UriListData() : wxDataObjectSimple(wxDataFormat("text/uri-list")) {}
    size_t GetDataSize() const override { return bytes_.size(); }
    bool GetDataHere(void* buffer) const override
    {
        std::copy(bytes_.begin(), bytes_.end(), static_cast<char*>(buffer));
        return true;
    }
    bool SetData(size_t length, const void* buffer) override
    {
        bytes_.assign(static_cast<const char*>(buffer), length);
        return true;
    }
    const std::string& bytes() const noexcept { return bytes_; }

private:
    std::string bytes_;
};

com::DWORD keysHeld()
{
    return com::MK_LBUTTON | (wxGetKeyState(WXK_CONTROL) ? com::MK_CONTROL : 0);
}

wxDragResult dragResultOf(com::DROPEFFECT effect)
{
    if (effect & com::DROPEFFECT_MOVE)
        return wxDragMove;
    if (effect & com::DROPEFFECT_COPY)
        return wxDragCopy;
    return wxDragNone;
}

// Ctrl counts as down for the control's GetKeyState while this is held.
class ControlKey {
public:
    explicit ControlKey(com::DWORD keys)
    {
        if (keys & com::MK_CONTROL)
            down_.emplace(static_cast<int>(win::VK_CONTROL));
    }

private:
    std::optional<win::ScopedKeyDown> down_;
};

} // namespace

ViewDropTarget::ViewDropTarget(win::HWND model, std::function<win::POINT(const wxPoint&)> modelPoint, OwnDrag& ownDrag,
                               DropOwner& owner)
    : wxDropTarget(new UriListData), // the target owns its data object, as wx has it
      model_(model), modelPoint_(std::move(modelPoint)), ownDrag_(ownDrag), owner_(owner)
{
}

wxDragResult ViewDropTarget::OnEnter(wxCoord x, wxCoord y, wxDragResult)
{
    // The toolkit's first motion stands for the enter: the effect is that of the first over.
    leaveModel();
    hovering_ = ownDrag_.running() ? com::ComPtr<com::IDataObject>(ownDrag_.data()) : shell::makeShellDropData({});
    const com::ComPtr<com::IDropTarget> target = win::registeredDropTarget(model_);
    if (!target || !hovering_)
        return wxDragNone;
    const com::DWORD keys = keysHeld();
    const ControlKey control(keys);
    com::DROPEFFECT effect = com::DROPEFFECT_COPY | com::DROPEFFECT_MOVE;
    try {
        const win::POINT point = modelPoint_(wxPoint(x, y));
        (void)target->DragEnter(hovering_.get(), keys, {point.x, point.y}, &effect);
    } catch (const std::exception&) {
        // No room in the model for the row under the pointer: the over answers none.
    }
    return over(x, y);
}

wxDragResult ViewDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult) { return over(x, y); }

wxDragResult ViewDropTarget::over(wxCoord x, wxCoord y)
{
    const com::ComPtr<com::IDropTarget> target = win::registeredDropTarget(model_);
    if (!target || !hovering_)
        return wxDragNone;
    const com::DWORD keys = keysHeld();
    lastKeys_ = keys;
    const ControlKey control(keys);
    com::DROPEFFECT effect = ownDrag_.running() ? ownDrag_.allowed() : com::DROPEFFECT_COPY | com::DROPEFFECT_MOVE;
    try {
        const win::POINT point = modelPoint_(wxPoint(x, y));
        if (com::FAILED(target->DragOver(keys, {point.x, point.y}, &effect)))
            return wxDragNone;
    } catch (const std::exception&) {
        return wxDragNone;
    }
    owner_.showViews();
    return dragResultOf(effect);
}

void ViewDropTarget::OnLeave() { leaveModel(); }

void ViewDropTarget::leaveModel()
{
    if (!hovering_)
        return;
    hovering_ = nullptr;
    if (const com::ComPtr<com::IDropTarget> target = win::registeredDropTarget(model_))
        (void)target->DragLeave();
    owner_.showViews();
}

bool ViewDropTarget::OnDrop(wxCoord x, wxCoord y)
{
    if (ownDrag_.running()) {
        // The control's own drag: its data is here already, and the drop is the control's once the
        // toolkit's drag has ended. Nothing is asked of the drag's formats (which would make files).
        leaveModel();
        try {
            ownDrag_.keepDrop({model_, lastKeys_, modelPoint_(wxPoint(x, y))});
        } catch (const std::exception&) {
            // No room in the model for the row under the pointer: nothing is dropped.
        }
        return false;
    }
    if (!owner_.busy())
        return true;
    // Another program drops while a command runs (the drag's messages come through during the
    // command's waits, its data only after them): the control answers at once by its rules for calls
    // meanwhile, which need no names, and the other program is told that nothing was dropped.
    leaveModel();
    try {
        const win::POINT point = modelPoint_(wxPoint(x, y));
        if (const com::ComPtr<com::IDataObject> nothing = shell::makeShellDropData({})) {
            (void)shell::dropOnWindow(model_, *nothing, lastKeys_, point, com::DROPEFFECT_COPY | com::DROPEFFECT_MOVE);
            win::pumpPending();
        }
    } catch (const std::exception&) {
        // No room in the model for the row under the pointer: nothing reaches the control.
    }
    return false;
}

wxDragResult ViewDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult)
{
    leaveModel();
    // The keys of the last hover, whose effect the person saw when letting go: the data comes a while
    // after the drop, when the keys may be up again.
    const com::DWORD keys = lastKeys_;
    win::POINT point;
    try {
        point = modelPoint_(wxPoint(x, y));
    } catch (const std::exception&) {
        return wxDragNone;
    }
    return dropFromOtherProgram(point, keys);
}

wxDragResult ViewDropTarget::dropFromOtherProgram(const win::POINT& point, com::DWORD keys)
{
    if (!GetData())
        return wxDragNone;
    const DroppedFiles dropped = localFilesOf(static_cast<const UriListData*>(GetDataObject())->bytes());
    if (dropped.refused) {
        owner_.showDropRefusal(u"Only local files can be dropped: " + Lang::Platform::fromUtf8(*dropped.refused));
        return wxDragNone;
    }
    if (dropped.paths.empty())
        return wxDragNone;
    std::vector<std::u16string> names;
    names.reserve(dropped.paths.size());
    for (const std::string& path : dropped.paths)
        names.push_back(shell::pcPathFromHost(path));
    const com::ComPtr<com::IDataObject> data = shell::makeShellDropData(names);
    if (!data)
        return wxDragNone;
    const bool busy = owner_.busy();
    const com::DROPEFFECT effect = shell::dropOnWindow(model_, *data, keys, point, com::DROPEFFECT_COPY | com::DROPEFFECT_MOVE);
    if (!busy)
        return dragResultOf(effect); // the control runs it from its queue, once the drop is over
    // A command is running: the control answers the drop now, by its rules for calls meanwhile, and the
    // other program learns that nothing was dropped.
    win::pumpPending();
    return wxDragNone;
}

void acceptDrops(ControlPanel& panel, OwnDrag& ownDrag, DropOwner& owner)
{
    NativeTree& tree = panel.tree();
    NativeList& list = panel.list();
    // wx takes each target and deletes it with its widget. The list's is its rows window's, whose points
    // the list's hit test reads.
    tree.SetDropTarget(new ViewDropTarget(tree.modelWindow(), [&tree](const wxPoint& p) { return tree.modelPointAt(p); }, ownDrag, owner));
    list.rowsWindow()->SetDropTarget(new ViewDropTarget(list.modelWindow(), [&list](const wxPoint& p) { return list.modelPointAt(p); }, ownDrag, owner));
}

} // namespace gui
