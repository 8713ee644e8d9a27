#include "gui/WaitCancelClicks.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace gui {
namespace {

// The enabled Cancel button of a shown wait dialog under the pointer, or null.
wxButton* cancelButtonAt(const wxPoint& pointer)
{
    for (wxWindow* top : wxTopLevelWindows) {
        if (!top->IsShown() || !dynamic_cast<wxGauge*>(top->FindWindow("ctl-268")))
            continue;
        auto* cancel = dynamic_cast<wxButton*>(top->FindWindow("ctl-2"));
        if (cancel && cancel->IsShownOnScreen() && cancel->IsEnabled() && cancel->GetScreenRect().Contains(pointer))
            return cancel;
    }
    return nullptr;
}

} // namespace

void WaitCancelClicks::look()
{
    const wxMouseState mouse = wxGetMouseState();
    if (mouse.LeftIsDown()) {
        // Only a press that began on the button counts, as with any button.
        if (!downOnCancel_)
            downOnCancel_ = cancelButtonAt(mouse.GetPosition()) != nullptr;
        return;
    }
    if (!downOnCancel_)
        return;
    downOnCancel_ = false;
    if (wxButton* cancel = cancelButtonAt(mouse.GetPosition())) {
        wxCommandEvent pressed(wxEVT_BUTTON, cancel->GetId());
        pressed.SetEventObject(cancel);
        cancel->HandleWindowEvent(pressed);
    }
}

} // namespace gui
