/*
 * Runs the control's window: it routes messages, places the tree and the list on either side of a
 * splitter and describes the strokes that draw it. A press in the splitter band starts a drag,
 * moves shift splitterPos_ and lay the views out again, and button release or Escape ends it.
 * Resizing and dragging share layoutViews, which works from splitterPos_ and the stored client
 * size.
 */
#include "control/KIVExpCtl.h"

#include "platform/win/Messages.h"
#include "platform/win/Notify.h"
#include "views/DropMessages.h"

namespace control {
namespace {

// The splitter band is this wide, from the splitter position rightwards.
constexpr int kSplitterWidth = 4;
// A drag keeps the splitter this far from either edge.
constexpr int kDragMargin = 40;

} // namespace

win::LRESULT CKIVExpCtl::windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    // Handling a message may raise events whose handlers let go of the control; it lives until the
    // message is handled. Once its destruction has begun, nothing may hold it again.
    const com::ComPtr<CKIVExpCtl> hold(destroying_ ? nullptr : this);
    switch (message) {
    case win::WM_CREATE: {
        // The base class goes first because the views need this window as their parent. Returning
        // -1 from WM_CREATE makes the window's creation fail.
        const win::LRESULT created = ControlBase::windowProc(message, wParam, lParam);
        if (created == -1 || !tree_.create(hwnd(), views::kTreeControlId) || !list_.create(hwnd(), views::kListControlId))
            return -1;
        list_.SetView(ui::LVS_REPORT);
        // A provisional place; layoutViews sets the real one.
        list_.MoveWindow(0, 0, 100, 100);
        return created;
    }
    case win::WM_NOTIFY:
        return onNotify(*reinterpret_cast<const win::NMHDR*>(lParam));
    case views::kTreeFilesDropped:
    case views::kListFilesDropped:
    case views::kPhoneEntriesDropped:
        onDrop(message, wParam, lParam);
        return 0;
    case win::WM_MOUSEMOVE:
        onMouseMove(win::GET_X_LPARAM(lParam));
        return 0;
    case win::WM_LBUTTONDOWN:
        onLeftButtonDown(win::GET_X_LPARAM(lParam));
        return 0;
    case win::WM_LBUTTONUP:
        // A release that ends no drag must leave the capture and the cursor alone.
        if (splitterDragging_)
            endSplitterDrag();
        return 0;
    case win::WM_KEYDOWN:
        if (wParam == win::VK_ESCAPE && splitterDragging_) {
            endSplitterDrag();
            return 0;
        }
        break;
    case win::WM_SETCURSOR:
        if (splitterDragging_) {
            SetCursor(win::IDC_SIZEWE);
            // A nonzero result stops Windows from putting the default cursor back.
            return 1;
        }
        break;
    default:
        break;
    }
    return ControlBase::windowProc(message, wParam, lParam);
}

void CKIVExpCtl::OnSize(int cx, int cy)
{
    clientWidth_ = cx;
    clientHeight_ = cy;
    layoutViews();
}

void CKIVExpCtl::layoutViews()
{
    tree_.MoveWindow(0, 0, splitterPos_, clientHeight_);
    // With the splitter at 200 in a client of 600 by 400, the list starts at 205, 1 and measures
    // 394 by 398. That leaves column 204 and a one-pixel border for the frame that paint
    // describes.
    list_.MoveWindow(splitterPos_ + 5, 1, clientWidth_ - splitterPos_ - 6, clientHeight_ - 2);
}

bool CKIVExpCtl::inSplitterBand(int x) const
{
    // Both ends count: with the splitter at 200, x from 200 to 204 hits.
    return x >= splitterPos_ && x <= splitterPos_ + kSplitterWidth;
}

void CKIVExpCtl::onMouseMove(int x)
{
    if (splitterDragging_) {
        // Both limits are exclusive: in a client 600 wide, x from 41 to 559 moves the splitter.
        // Beyond them it stays at the last accepted place.
        if (x > kDragMargin && x < clientWidth_ - kDragMargin) {
            splitterPos_ = x;
            layoutViews();
            InvalidateControl();
        }
        SetCursor(win::IDC_SIZEWE);
        return;
    }
    if (inSplitterBand(x))
        SetCursor(win::IDC_SIZEWE);
}

void CKIVExpCtl::onLeftButtonDown(int x)
{
    if (!inSplitterBand(x))
        return;
    splitterDragging_ = true;
    // With the capture, moves and the button release still arrive when the pointer is over a child
    // view or outside the window.
    SetCapture();
    SetCursor(win::IDC_SIZEWE);
}

void CKIVExpCtl::endSplitterDrag()
{
    // Cleared before the capture goes, so that messages sent by the release find no drag under
    // way.
    splitterDragging_ = false;
    ReleaseCapture();
    SetCursor(win::IDC_ARROW);
}

std::vector<PaintStroke> CKIVExpCtl::paint() const
{
    using Colour = PaintStroke::Colour;
    using Shape = PaintStroke::Shape;
    const auto line = [&](int x, Colour colour) {
        return PaintStroke{Shape::verticalLine, colour, ui::RECT{x, 0, x, clientHeight_}};
    };
    return {
        line(splitterPos_, Colour::highlight3d),
        line(splitterPos_ + 1, Colour::buttonFace),
        line(splitterPos_ + 2, Colour::buttonFace),
        line(splitterPos_ + 3, Colour::shadow),
        PaintStroke{Shape::rectangle, Colour::black, ui::RECT{splitterPos_ + 4, 0, clientWidth_ - 1, clientHeight_ - 1}},
    };
}

} // namespace control
