#include "gui/dialogs/Renderers.h"
#include "gui/dialogs/WxText.h"

#include "platform/ui/ButtonCtrl.h"

#include "gui/dialogs/Toolkit.h"

#include <wx/statbox.h>

namespace gui {
namespace {

// A frame with a title around the controls that follow it in the template; they stay the dialog's own
// children, as on the PC, and are drawn over it.
class GroupBoxRenderer final : public ControlRenderer {
public:
    GroupBoxRenderer(wxWindow& parent, ui::ButtonCtrl& box, RendererHost& host)
        : ControlRenderer(box, host), box_(new wxStaticBox(&parent, wxID_ANY, toWx(box.GetWindowText())))
    {
        adopt(*box_);
    }

    wxWindow& window() const override { return *box_; }

private:
    void syncValue() override
    {
        const wxString model = toWx(control().GetWindowText());
        if (box_->GetLabel() != model)
            box_->SetLabel(model);
    }

    wxStaticBox* box_; // owned by its parent window
};

} // namespace

std::unique_ptr<ControlRenderer> makeGroupBoxRenderer(wxWindow& parent, ui::ButtonCtrl& box, RendererHost& host)
{
    return std::make_unique<GroupBoxRenderer>(parent, box, host);
}

} // namespace gui
