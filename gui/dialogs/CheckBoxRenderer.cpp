#include "gui/dialogs/Renderers.h"
#include "gui/dialogs/WxText.h"

#include "platform/ui/ButtonCtrl.h"

#include "gui/dialogs/Toolkit.h"

#include <wx/checkbox.h>

namespace gui {
namespace {

wxCheckBoxState stateOf(ui::UINT check)
{
    switch (check) {
    case ui::BST_CHECKED: return wxCHK_CHECKED;
    case ui::BST_INDETERMINATE: return wxCHK_UNDETERMINED;
    default: return wxCHK_UNCHECKED;
    }
}

class CheckBoxRenderer final : public ControlRenderer {
public:
    // Three states, since the program may set the third; a person's click only ever toggles.
    CheckBoxRenderer(wxWindow& parent, ui::ButtonCtrl& box, RendererHost& host)
        : ControlRenderer(box, host), box_(box),
          widget_(new wxCheckBox(&parent, wxID_ANY, toWx(box.GetWindowText()), wxDefaultPosition, wxDefaultSize,
                                 wxCHK_3STATE))
    {
        widget_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { clicked(); });
        adopt(*widget_);
    }

    wxWindow& window() const override { return *widget_; }

private:
    // The widget has already changed its own state; the model decides what it is (an automatic box
    // toggles, another one waits for the dialog's handler), and the widget shows that after.
    void clicked()
    {
        if (!live())
            return;
        box_.click();
        acted();
    }

    void syncValue() override
    {
        const wxString model = toWx(box_.GetWindowText());
        if (widget_->GetLabel() != model)
            widget_->SetLabel(model);
        const wxCheckBoxState state = stateOf(box_.GetCheck());
        if (widget_->Get3StateValue() != state)
            widget_->Set3StateValue(state);
    }

    ui::ButtonCtrl& box_;
    wxCheckBox* widget_; // owned by its parent window
};

} // namespace

std::unique_ptr<ControlRenderer> makeCheckBoxRenderer(wxWindow& parent, ui::ButtonCtrl& box, RendererHost& host)
{
    return std::make_unique<CheckBoxRenderer>(parent, box, host);
}

} // namespace gui
