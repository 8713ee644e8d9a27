#include "gui/dialogs/Renderers.h"
#include "gui/dialogs/WxText.h"

#include "platform/ui/ButtonCtrl.h"

#include "gui/dialogs/Toolkit.h"

#include <wx/radiobut.h>

namespace gui {
namespace {

class RadioButtonRenderer final : public ControlRenderer {
public:
    // Each button stands alone for the toolkit: the model knows the groups (from WS_GROUP in template
    // order) and clears the others, which then show it.
    RadioButtonRenderer(wxWindow& parent, ui::ButtonCtrl& radio, RendererHost& host)
        : ControlRenderer(radio, host), radio_(radio),
          widget_(new wxRadioButton(&parent, wxID_ANY, toWx(radio.GetWindowText()), wxDefaultPosition, wxDefaultSize,
                                    wxRB_SINGLE))
    {
        widget_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { clicked(); });
        adopt(*widget_);
    }

    wxWindow& window() const override { return *widget_; }

private:
    void clicked()
    {
        if (!live())
            return;
        radio_.click();
        acted();
    }

    void syncValue() override
    {
        const wxString model = toWx(radio_.GetWindowText());
        if (widget_->GetLabel() != model)
            widget_->SetLabel(model);
        const bool checked = radio_.GetCheck() == ui::BST_CHECKED;
        if (widget_->GetValue() != checked)
            widget_->SetValue(checked);
    }

    ui::ButtonCtrl& radio_;
    wxRadioButton* widget_; // owned by its parent window
};

} // namespace

std::unique_ptr<ControlRenderer> makeRadioButtonRenderer(wxWindow& parent, ui::ButtonCtrl& radio, RendererHost& host)
{
    return std::make_unique<RadioButtonRenderer>(parent, radio, host);
}

} // namespace gui
