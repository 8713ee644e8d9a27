#include "gui/dialogs/RadioMark.h"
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

// The first member of the radio's group that is a native button (one with a label); null when none is.
const ui::ButtonCtrl* firstNativeOfGroup(const ui::ButtonCtrl& radio)
{
    for (const ui::ButtonCtrl* member : radio.dialog().radioGroupOf(radio)) {
        if (!member->GetWindowText().empty())
            return member;
    }
    return nullptr;
}

// A radio button with a label: the toolkit's own. The toolkit's groups are the model's: a group starts
// at the model group's first such button (the model finds groups by WS_GROUP in template order), and
// the buttons made after it join it.
class RadioButtonRenderer final : public ControlRenderer {
public:
    RadioButtonRenderer(wxWindow& parent, ui::ButtonCtrl& radio, RendererHost& host)
        : ControlRenderer(radio, host), radio_(radio), firstId_(firstNativeOfGroup(radio)->id()),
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

// A radio button without a label: its mark alone, drawn from the model.
class RadioMarkRenderer final : public ControlRenderer {
public:
    RadioMarkRenderer(wxWindow& parent, ui::ButtonCtrl& radio, RendererHost& host)
        : ControlRenderer(radio, host),
          mark_(new RadioMark(
              parent, [&radio] { return radio.GetCheck() == ui::BST_CHECKED; },
              [this, &radio] {
                  if (!live())
                      return;
                  radio.click();
                  acted();
              }))
    {
        adopt(*mark_);
    }

    wxWindow& window() const override { return *mark_; }

    void detach() override
    {
        mark_->detach();
        ControlRenderer::detach();
    }

private:
    void syncValue() override { mark_->Refresh(false); }

    RadioMark* mark_; // owned by its parent window
};

} // namespace

std::unique_ptr<ControlRenderer> makeRadioButtonRenderer(wxWindow& parent, ui::ButtonCtrl& radio, RendererHost& host)
{
    if (radio.GetWindowText().empty())
        return std::make_unique<RadioMarkRenderer>(parent, radio, host);
    return std::make_unique<RadioButtonRenderer>(parent, radio, host);
}

} // namespace gui
