#pragma once

#include "gui/ImageListBitmaps.h"
#include "platform/win/Types.h"

#include <wx/listctrl.h>

namespace ui {
class ListCtrl;
}

namespace gui {

class ViewOwner;

// The control's list (its model ui::ListCtrl) as a native list. In the details view, where the list starts
// and where large directories are read, it is virtual: the widget asks the model for the text and picture
// of each row it draws, so 100,000 rows cost what the screen shows. The toolkit's icon and list views
// cannot be virtual, so there the widget holds each row's name and picture, made again from the model
// when they differ. Columns, the view, the rows, selection and focus are read from the model at every
// sync. The person's clicks, keys,
// heading clicks and divider drags go to the model as its messages; the widget never selects on its own.
class NativeList : public wxListCtrl {
public:
    NativeList(wxWindow* parent, win::HWND model, ViewOwner& owner);

    // Makes the widget show the model.
    void sync();

    ui::ListCtrl& model() const;
    win::HWND modelWindow() const noexcept { return model_; }
    // The window of the rows, which gets the mouse and the keys (the headings have their own).
    wxWindow* rowsWindow() const;
    // Where the model has the row under a point of the rows window, or a point beside every row; throws
    // when the model has no room for the row.
    win::POINT modelPointAt(const wxPoint& point) const { return modelPoint(rowAt(point)); }

private:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemImage(long item) const override;
    int OnGetItemColumnImage(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

    void syncView();
    void syncColumns();
    void syncImages();
    void syncRows();
    void syncStates();
    void showDropRow(long row);

    void onLeftDown(wxMouseEvent& event);
    void onLeftDoubleClick(wxMouseEvent& event);
    void onRightDown(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onColumnClick(wxListEvent& event);
    void onColumnDragged(wxListEvent& event);
    void onColumnDragging(wxListEvent& event);
    // The model row under a point of the rows window, or -1.
    long rowAt(const wxPoint& point) const;
    // Where a person clicks in the model for a row, or beside every row for -1.
    win::POINT modelPoint(long row) const;

    win::HWND model_;
    ViewOwner& owner_;
    ImageListSource smallImages_;
    ImageListSource normalImages_;
    bool syncing_ = false;
    long dropRow_ = -1; // the row shown as the drop's target
    mutable wxItemAttr dropRowLook_{wxNullColour, wxColour(0xB0, 0xD0, 0xF0), wxNullFont};
};

} // namespace gui
