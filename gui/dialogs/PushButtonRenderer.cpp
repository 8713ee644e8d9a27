#include "gui/dialogs/Renderers.h"
#include "gui/dialogs/WxText.h"

#include "platform/ui/ButtonCtrl.h"

#include "gui/dialogs/Toolkit.h"

#include <wx/button.h>

namespace gui {
namespace {

class PushButtonRenderer final : public ControlRenderer {
public:
    // The widget gets an id of its own, never wxID_OK or wxID_CANCEL: those would end the toolkit's
    // dialog by themselves, and only the model ends a dialog.
    PushButtonRenderer(wxWindow& parent, ui::ButtonCtrl& button, RendererHost& host)
        : ControlRenderer(button, host), button_(button),
          widget_(new wxButton(&parent, wxID_ANY, toWx(button.GetWindowText())))
    {
        if (button.buttonType() == ui::BS_DEFPUSHBUTTON)
            widget_->SetDefault();
        widget_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { clicked(); });
        adopt(*widget_);
    }

    wxWindow& window() const override { return *widget_; }

private:
    void clicked()
    {
        if (!live())
            return;
        button_.click();
        acted();
    }

    void syncValue() override
    {
        const wxString model = toWx(button_.GetWindowText());
        if (widget_->GetLabel() != model)
            widget_->SetLabel(model);
    }

    ui::ButtonCtrl& button_;
    wxButton* widget_; // owned by its parent window
};

} // namespace

std::unique_ptr<ControlRenderer> makePushButtonRenderer(wxWindow& parent, ui::ButtonCtrl& button, RendererHost& host)
{
    return std::make_unique<PushButtonRenderer>(parent, button, host);
}

} // namespace gui
