/*
 * Shows a model list window in a wxListCtrl and sends the person's input back to that model. In
 * one direction sync() reads the model and changes the widget where the two differ, while the
 * OnGetItem functions answer the widget as it draws virtual rows. In the other, the mouse and
 * heading handlers find a row or column in the widget, turn it into a point of the model's window
 * and hand the press to the owner's deliver(). The two sides share row and column numbers, not
 * pixels, so a position crosses over by number.
 */
#include "gui/NativeList.h"

#include "gui/ViewKeys.h"
#include "gui/ViewOwner.h"
#include "host/core/PersonInput.h"
#include "host/core/ViewDriver.h"
#include "platform/desktop/DialogDriver.h"
#include "platform/ui/ListCtrl.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"
#include "platform/win/WindowFromHandle.h"
#include "text/Utf8.h"

#include <wx/utils.h>

#include <stdexcept>
#include <utility>

namespace gui {
namespace {

wxString toWx(const std::u16string& text) { return wxString::FromUTF8(Lang::Platform::toUtf8(text)); }

long styleOfView(ui::UINT view)
{
    switch (view) {
    case ui::LVS_ICON: return wxLC_ICON;
    case ui::LVS_SMALLICON: return wxLC_SMALL_ICON;
    case ui::LVS_LIST: return wxLC_LIST;
    default: return wxLC_REPORT;
    }
}

wxListColumnFormat formatOf(int format)
{
    // The mask keeps the two alignment bits, so a format with further bits set still matches; a
    // value of 3 falls to left alignment.
    switch (format & 3) {
    case ui::LVCFMT_RIGHT: return wxLIST_FORMAT_RIGHT;
    case ui::LVCFMT_CENTER: return wxLIST_FORMAT_CENTRE;
    default: return wxLIST_FORMAT_LEFT;
    }
}

long nativeState(ui::UINT state)
{
    return (state & ui::LVIS_SELECTED ? wxLIST_STATE_SELECTED : 0) |
        (state & ui::LVIS_FOCUSED ? wxLIST_STATE_FOCUSED : 0) |
        (state & ui::LVIS_DROPHILITED ? wxLIST_STATE_DROPHILITED : 0) | (state & ui::LVIS_CUT ? wxLIST_STATE_CUT : 0);
}

// Serves as the mask both for reading the widget's states and for writing them, so a state the
// model has dropped is cleared in the widget too.
constexpr long kShownStates = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED | wxLIST_STATE_DROPHILITED | wxLIST_STATE_CUT;

// Control wins when both keys are down: a click with Ctrl and Shift reaches the model as control
// alone.
host::Modifier modifierOf(const wxMouseEvent& event)
{
    if (event.ControlDown())
        return host::Modifier::control;
    if (event.ShiftDown())
        return host::Modifier::shift;
    return host::Modifier::none;
}

// Raises a flag for a scope and puts back its earlier value rather than false, so a nested scope
// leaves the flag raised for the outer one.
class Raised {
public:
    explicit Raised(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~Raised() { flag_ = before_; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag_;
    bool before_;
};

} // namespace

NativeList::NativeList(wxWindow* parent, win::HWND model, ViewOwner& owner)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL | wxWANTS_CHARS),
      model_(model), owner_(owner)
{
    SetName("view-list");
    // The mouse lands on the child window of the rows, and mouse events do not travel up to the
    // parent, so they are bound there. Key events do not travel either, hence the binding on both
    // windows. Heading events come from the list itself.
    wxWindow* rows = rowsWindow();
    rows->Bind(wxEVT_LEFT_DOWN, &NativeList::onLeftDown, this);
    rows->Bind(wxEVT_LEFT_DCLICK, &NativeList::onLeftDoubleClick, this);
    rows->Bind(wxEVT_RIGHT_DOWN, &NativeList::onRightDown, this);
    rows->Bind(wxEVT_KEY_DOWN, &NativeList::onKeyDown, this);
    Bind(wxEVT_KEY_DOWN, &NativeList::onKeyDown, this);
    Bind(wxEVT_LIST_COL_CLICK, &NativeList::onColumnClick, this);
    Bind(wxEVT_LIST_COL_END_DRAG, &NativeList::onColumnDragged, this);
    Bind(wxEVT_LIST_COL_DRAGGING, &NativeList::onColumnDragging, this);
}

// The toolkit's header only declares the class of m_mainWin, so the pointers are compared as plain
// addresses. If none matches, the first child stands in for it, or the list itself when it has no
// children.
wxWindow* NativeList::rowsWindow() const
{
    // The generic list is a window of rows (made first, and kept through changes of the view) and one of
    // headings.
    for (wxWindow* child : GetChildren())
        if (static_cast<const void*>(child) == static_cast<const void*>(m_mainWin))
            return child;
    return GetChildren().empty() ? const_cast<NativeList*>(this) : GetChildren().front();
}

ui::ListCtrl& NativeList::model() const
{
    // The handle is looked up again at every call instead of a pointer being kept, so a handle
    // that no longer leads to a list ends in the exception below.
    auto* list = dynamic_cast<ui::ListCtrl*>(win::windowFromHandle(model_));
    if (!list)
        throw std::logic_error("the control's list window is gone");
    return *list;
}

void NativeList::sync()
{
    const Raised syncing(syncing_);
    // The order matters. The view decides whether there are columns and whether rows are virtual;
    // the pictures must be in place before the rows, whose image numbers are checked against them;
    // and the states come last because remade rows have lost theirs.
    syncView();
    syncImages();
    syncColumns();
    syncRows();
    syncStates();
    Refresh();
}

void NativeList::syncView()
{
    const long style = styleOfView(model().GetView());
    if (HasFlag(style))
        return;
    // The toolkit's list is virtual in the details view only: there it asks the model for each row it
    // draws; the icon and list views hold the rows' texts and pictures (see syncRows).
    if (IsVirtual())
        SetItemCount(0);
    else
        DeleteAllItems();
    // The virtual bit goes with the details view alone. The old view's bit is cleared along with
    // it, or the style would name two views at once. The widget is empty by now, and syncRows
    // fills it in the new style.
    const long virtualRows = style == wxLC_REPORT ? wxLC_VIRTUAL : 0;
    SetWindowStyleFlag((GetWindowStyleFlag() & ~(wxLC_MASK_TYPE | wxLC_VIRTUAL)) | style | virtualRows);
}

void NativeList::syncColumns()
{
    if (!InReportView())
        return;
    const ui::ListCtrl& list = model();
    if (GetColumnCount() != list.GetColumnCount()) {
        DeleteAllColumns();
        for (int column = 0; column < list.GetColumnCount(); ++column) {
            const ui::ListColumn shown = *list.GetColumn(column);
            InsertColumn(column, toWx(desktop::withoutMnemonics(shown.heading)), formatOf(shown.format), shown.width);
        }
        return;
    }
    for (int column = 0; column < list.GetColumnCount(); ++column) {
        const ui::ListColumn shown = *list.GetColumn(column);
        wxListItem native;
        native.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH | wxLIST_MASK_FORMAT);
        GetColumn(column, native);
        const wxString heading = toWx(desktop::withoutMnemonics(shown.heading));
        if (native.GetText() != heading || native.GetAlign() != formatOf(shown.format)) {
            native.SetText(heading);
            native.SetAlign(formatOf(shown.format));
            SetColumn(column, native);
        }
        // Compared apart from the text and alignment, so a width that the widget took from a drag
        // but the model did not goes back to the model's width here.
        if (GetColumnWidth(column) != shown.width)
            SetColumnWidth(column, shown.width);
    }
}

void NativeList::syncImages()
{
    const ui::ListCtrl& list = model();
    // The small pictures serve the details, list and small icon views, the normal ones the icon
    // view. The conversion runs only when changed() reports a difference.
    if (const ui::ImageList* small = list.GetImageList(ui::LVSIL_SMALL); smallImages_.changed(small)) {
        if (small)
            AssignImageList(toWxImageList(*small).release(), wxIMAGE_LIST_SMALL); // the widget owns it
        else
            SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    }
    if (const ui::ImageList* normal = list.GetImageList(ui::LVSIL_NORMAL); normalImages_.changed(normal)) {
        if (normal)
            AssignImageList(toWxImageList(*normal).release(), wxIMAGE_LIST_NORMAL);
        else
            SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    }
}

void NativeList::syncRows()
{
    const ui::ListCtrl& list = model();
    const int count = list.GetItemCount();
    // A virtual list needs just the number of rows: changed texts and pictures show up when the
    // Refresh() in sync() makes the widget ask for them again.
    if (IsVirtual()) {
        if (GetItemCount() != count)
            SetItemCount(count);
        return;
    }
    // One difference is enough to remake every row. With three rows and the second renamed, the
    // loop stops at row 1, and all three are deleted and inserted again.
    bool same = GetItemCount() == count;
    for (int row = 0; same && row < count; ++row) {
        wxListItem shown;
        shown.SetId(row);
        shown.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE);
        // The picture is compared with the same checked number that insertion uses; the model's
        // raw number would differ at every sync when it lies outside the image list.
        same = GetItem(shown) && shown.GetText() == toWx(list.GetItemText(row, 0)) &&
            shown.GetImage() == OnGetItemImage(row);
    }
    if (same)
        return;
    DeleteAllItems();
    for (int row = 0; row < count; ++row)
        InsertItem(row, toWx(list.GetItemText(row, 0)), OnGetItemImage(row));
}

void NativeList::syncStates()
{
    const ui::ListCtrl& list = model();
    const int count = list.GetItemCount();
    long dropRow = -1;
    for (int row = 0; row < count; ++row) {
        const long wanted = nativeState(list.GetItemState(row, ui::LVIS_STATEMASK));
        if ((wanted & wxLIST_STATE_DROPHILITED) && dropRow < 0)
            dropRow = row;
        const long shown = GetItemState(row, kShownStates);
        if (wanted != shown) {
            SetItemState(row, wanted, kShownStates);
            // Scrolls to a row only when it newly gets the focus. Doing so at every sync would
            // pull the list back after the person had scrolled away.
            if ((wanted & wxLIST_STATE_FOCUSED) && !(shown & wxLIST_STATE_FOCUSED))
                EnsureVisible(row);
        }
    }
    showDropRow(dropRow);
}

// The toolkit's own list draws no drop highlight: the row a drop would land on gets a colour of its own.
void NativeList::showDropRow(long row)
{
    if (row == dropRow_)
        return;
    // The member is changed first, because the loop and OnGetItemAttr compare against it. Moving
    // from row 2 to row 5 clears row 2 and colours row 5; a -1, or a row that has since gone, is
    // skipped.
    const long before = std::exchange(dropRow_, row);
    for (const long changed : {before, row}) {
        if (changed < 0 || changed >= GetItemCount())
            continue;
        if (IsVirtual())
            RefreshItem(changed);
        else
            SetItemBackgroundColour(changed, changed == dropRow_ ? dropRowLook_.GetBackgroundColour() : wxNullColour);
    }
}

wxItemAttr* NativeList::OnGetItemAttr(long item) const
{
    // The widget uses the attribute through this pointer and does not delete it, so it has to
    // point to a member and not to a local.
    return item == dropRow_ ? &dropRowLook_ : nullptr;
}

wxString NativeList::OnGetItemText(long item, long column) const
{
    return toWx(model().GetItemText(static_cast<int>(item), static_cast<int>(column)));
}

// Picks the image list of the current view and answers -1, no picture, for a number outside it:
// with four pictures, 3 stays 3 and 4 becomes -1. The rows of the views that are not virtual get
// their pictures through here too.
int NativeList::OnGetItemImage(long item) const
{
    const wxImageList* images = GetImageList(InReportView() || HasFlag(wxLC_SMALL_ICON) || HasFlag(wxLC_LIST)
        ? wxIMAGE_LIST_SMALL : wxIMAGE_LIST_NORMAL);
    const int image = model().GetItemImage(static_cast<int>(item));
    return images && image >= 0 && image < images->GetImageCount() ? image : -1;
}

int NativeList::OnGetItemColumnImage(long item, long column) const
{
    return column == 0 ? OnGetItemImage(item) : -1;
}

long NativeList::rowAt(const wxPoint& point) const
{
    int flags = 0;
    const long row = const_cast<NativeList*>(this)->HitTest(point, flags);
    return (flags & wxLIST_HITTEST_ONITEM) ? row : -1;
}

win::POINT NativeList::modelPoint(long row) const
{
    const host::ViewDriver views(win::GetParent(model_));
    return row >= 0 ? views.listPoint(static_cast<int>(row)) : views.listBlankPoint();
}

void NativeList::onLeftDown(wxMouseEvent& event)
{
    // The event is not skipped, so the widget's own handling, which would select the row, does not
    // run; taking the focus therefore has to be done here.
    SetFocus();
    owner_.deliver([&] {
        try {
            // The point is worked out inside the try, since finding it can throw. The event is
            // used by reference, so this relies on deliver() running the input before it returns.
            host::click(model_, modelPoint(rowAt(event.GetPosition())), modifierOf(event));
        } catch (const std::exception&) {
            wxBell(); // the model has no room for the row or beside the rows
        }
    });
}

void NativeList::onLeftDoubleClick(wxMouseEvent& event)
{
    owner_.deliver([&] {
        try {
            // The first press of the double click has already been sent as a click.
            host::secondPressOfDoubleClick(model_, modelPoint(rowAt(event.GetPosition())));
        } catch (const std::exception&) {
            wxBell();
        }
    });
}

void NativeList::onRightDown(wxMouseEvent& event)
{
    SetFocus();
    owner_.deliver([&] {
        try {
            host::rightClick(model_, modelPoint(rowAt(event.GetPosition())));
        } catch (const std::exception&) {
            wxBell();
        }
    });
}

void NativeList::onKeyDown(wxKeyEvent& event)
{
    handleViewKey(owner_, model_, event);
}

void NativeList::onColumnClick(wxListEvent& event)
{
    // The column is -1 for a click beside the headings.
    const int column = event.GetColumn();
    if (column < 0 || column >= model().GetColumnCount())
        return;
    owner_.deliver([&] {
        try {
            host::click(model_, host::ViewDriver(win::GetParent(model_)).headerPoint(column));
        } catch (const std::exception&) {
            wxBell();
        }
    });
}

void NativeList::onColumnDragging(wxListEvent& event)
{
    event.Skip(); // the widget shows the divider moving; the model gets the whole drag when it ends
}

void NativeList::onColumnDragged(wxListEvent& event)
{
    const int column = event.GetColumn();
    event.Skip();
    // The widget has its new width only once the drag's event is over.
    CallAfter([this, column] {
        // Checked when the delayed call runs, as the model's columns may have changed since the
        // drag ended.
        if (column < 0 || column >= model().GetColumnCount())
            return;
        const int width = GetColumnWidth(column);
        owner_.deliver([&] {
            try {
                const host::ViewDriver views(win::GetParent(model_));
                const win::POINT from = views.dividerPoint(column);
                const int before = model().GetColumn(column)->width;
                // The drag is replayed on the model's divider by the change in width: from 120 to
                // 150 with the divider at x 200, the mouse goes from 200 to 230 at the same
                // height.
                host::dragMouse(model_, from, {from.x + width - before, from.y});
            } catch (const std::exception&) {
                wxBell();
            }
        });
    });
}

} // namespace gui
