#include "gui/dialogs/Renderers.h"
#include "gui/dialogs/WxText.h"

#include "platform/ui/ButtonCtrl.h"
#include "platform/ui/Dialog.h"

#include <wx/radiobut.h>

namespace gui {
namespace {

// The toolkit always keeps one button of a group on, while the model's group may have none checked:
// each group gets a hidden extra button, on while the model has none of the group checked.
wxString noneCheckedName(int firstId)
{
    return wxString::Format("radio-none-%d", firstId);
}

class RadioButtonRenderer final : public ControlRenderer {
public:
    // The toolkit's groups are the model's: a group starts at the model group's first radio button (the
    // model finds groups by WS_GROUP in template order), and the buttons made after it join it.
    RadioButtonRenderer(wxWindow& parent, ui::ButtonCtrl& radio, RendererHost& host)
        : ControlRenderer(radio, host), radio_(radio), firstId_(firstOfGroup(radio).id()),
          widget_(new wxRadioButton(&parent, wxID_ANY, toWx(radio.GetWindowText()), wxDefaultPosition, wxDefaultSize,
                                    firstId_ == radio.id() ? wxRB_GROUP : 0))
    {
        if (firstId_ == radio.id()) {
            auto* none = new wxRadioButton(&parent, wxID_ANY, wxString());
            none->SetName(noneCheckedName(firstId_));
            none->Hide();
        }
        widget_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { clicked(); });
        adopt(*widget_);
    }

    wxWindow& window() const override { return *widget_; }

private:
    static const ui::ButtonCtrl& firstOfGroup(const ui::ButtonCtrl& radio)
    {
        const std::vector<ui::ButtonCtrl*> group = radio.dialog().radioGroupOf(radio);
        return group.empty() ? radio : *group.front();
    }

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
        if (checked && !widget_->GetValue()) {
            widget_->SetValue(true);
        } else if (!checked && widget_->GetValue()) {
            // Another button of the group takes over when its own turn comes; until then the hidden one.
            if (auto* none = dynamic_cast<wxRadioButton*>(widget_->GetParent()->FindWindow(noneCheckedName(firstId_))))
                none->SetValue(true);
        }
    }

    ui::ButtonCtrl& radio_;
    int firstId_;
    wxRadioButton* widget_; // owned by its parent window
};

} // namespace

std::unique_ptr<ControlRenderer> makeRadioButtonRenderer(wxWindow& parent, ui::ButtonCtrl& radio, RendererHost& host)
{
    return std::make_unique<RadioButtonRenderer>(parent, radio, host);
}

} // namespace gui
