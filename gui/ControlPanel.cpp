/*
 * Keeps the wx widgets and the control's window models in step, in both directions. Sizes and
 * splitter mouse events go from wx to the model inside owner_.deliver, while sync() brings the
 * models' layout, contents and focus back to the widgets. Messages for the control are posted and
 * then pumped at once, so they are dispatched before the delivered function ends. The models
 * decide where the views stand; the panel only copies their rectangles.
 */
#include "gui/ControlPanel.h"

#include "gui/ViewOwner.h"
#include "platform/ui/PlacedWindow.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"
#include "platform/win/WindowFromHandle.h"

#include <algorithm>
#include <stdexcept>

namespace gui {
namespace {

constexpr int kTreeId = 205;
constexpr int kListId = 206;

// A null pointer stays null through dynamic_cast, so a handle without a window and a window of
// another type both end in the exception, and callers get a reference they need not check.
ui::PlacedWindow& placed(win::HWND window)
{
    auto* model = dynamic_cast<ui::PlacedWindow*>(win::windowFromHandle(window));
    if (!model)
        throw std::logic_error("the control's window is gone");
    return *model;
}

// RECT holds edges and wxRect a corner with a size: left 10 and right 50 give x 10 and width 40.
wxRect toWx(const ui::RECT& rect) { return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }

} // namespace

ControlPanel::ControlPanel(wxWindow* parent, win::HWND control, ViewOwner& owner)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxWANTS_CHARS),
      control_(control), owner_(owner),
      tree_(new NativeTree(this, win::GetDlgItem(control, kTreeId), owner)), // children of the panel: wx owns them
      list_(new NativeList(this, win::GetDlgItem(control, kListId), owner))
{
    SetName("control");
    Bind(wxEVT_SIZE, &ControlPanel::onSize, this);
    Bind(wxEVT_LEFT_DOWN, &ControlPanel::onMouse, this);
    Bind(wxEVT_LEFT_UP, &ControlPanel::onMouse, this);
    Bind(wxEVT_MOTION, &ControlPanel::onMouse, this);
    // When the capture is taken away no button-up event follows, so one is sent in its place to
    // end the splitter drag. The pointer's position is in screen coordinates and is converted
    // first.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        owner_.deliver([this] { sendMouse(win::WM_LBUTTONUP, ScreenToClient(wxGetMousePosition()), 0); });
    });
}

void ControlPanel::sync()
{
    place();
    tree_->sync();
    list_->sync();
    // The model says which view has the keyboard focus (a click, Tab, MoveToParent move it).
    const win::HWND focus = win::GetFocus();
    // Focus is set only when it is elsewhere, so that a repeated sync does not set it again. The
    // list's rows window counts as the list having it.
    wxWindow* focused = wxWindow::FindFocus();
    if (focus == tree_->modelWindow() && focused != tree_)
        tree_->SetFocus();
    else if (focus == list_->modelWindow() && focused != list_ && focused != list_->rowsWindow())
        list_->SetFocus();
}

void ControlPanel::place()
{
    const wxRect treeRect = toWx(placed(tree_->modelWindow()).windowRect());
    const wxRect listRect = toWx(placed(list_->modelWindow()).windowRect());
    if (tree_->GetRect() != treeRect)
        tree_->SetSize(treeRect);
    if (list_->GetRect() != listRect)
        list_->SetSize(listRect);
}

void ControlPanel::onSize(wxSizeEvent& event)
{
    const wxSize size = GetClientSize();
    // The host sizes the control's window; the control lays out its views in it.
    owner_.deliver([&] {
        placed(control_).MoveWindow(0, 0, size.x, size.y);
        win::pumpPending();
    });
    event.Skip();
}

void ControlPanel::sendMouse(win::UINT message, const wxPoint& point, win::WPARAM buttons)
{
    // Both coordinates travel as 16-bit words in one LPARAM. A captured drag can go past the left
    // or top edge, so x = -5 is sent as 0; the upper limit keeps the word positive when it is read
    // as signed.
    const auto x = static_cast<win::WORD>(std::clamp(point.x, 0, 0x7FFF));
    const auto y = static_cast<win::WORD>(std::clamp(point.y, 0, 0x7FFF));
    win::PostMessageW(control_, message, buttons, win::MAKELPARAM(x, y));
    win::pumpPending();
}

// The panel itself is reached only between the views: the splitter's band.
void ControlPanel::onMouse(wxMouseEvent& event)
{
    SetCursor(wxCursor(wxCURSOR_SIZEWE));
    owner_.deliver([&] {
        if (event.LeftDown()) {
            CaptureMouse();
            sendMouse(win::WM_LBUTTONDOWN, event.GetPosition(), win::MK_LBUTTON);
        } else if (event.LeftUp()) {
            // An up event can follow a press that began in another window, and wx does not allow a
            // release without a capture.
            if (HasCapture())
                ReleaseMouse();
            sendMouse(win::WM_LBUTTONUP, event.GetPosition(), 0);
        } else {
            sendMouse(win::WM_MOUSEMOVE, event.GetPosition(), event.Dragging() ? win::MK_LBUTTON : 0);
        }
    });
}

} // namespace gui
