#include "gui/dialogs/Renderers.h"
#include "gui/dialogs/WxText.h"

#include "platform/ui/EditCtrl.h"

#include "gui/dialogs/Toolkit.h"

#include <wx/textctrl.h>

namespace gui {
namespace {

// The toolkit's entry cannot limit beyond this; the model still applies any larger limit itself.
constexpr unsigned long largestWidgetLimit = 65535;

class EditRenderer final : public ControlRenderer {
public:
    EditRenderer(wxWindow& parent, ui::EditCtrl& edit, RendererHost& host)
        : ControlRenderer(edit, host), edit_(edit),
          text_(new wxTextCtrl(&parent, wxID_ANY, toWx(edit.GetWindowText()), wxDefaultPosition, wxDefaultSize,
                               (edit.style() & ui::WS_BORDER) ? 0 : wxBORDER_NONE))
    {
        text_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { typed(); });
        adopt(*text_);
    }

    wxWindow& window() const override { return *text_; }

    // With the selection the model has, as GotoDlgCtrl selects the whole text.
    void takeFocus() override
    {
        text_->SetFocus();
        int start = 0;
        int end = 0;
        edit_.GetSel(start, end);
        const std::u16string& text = edit_.GetWindowText();
        text_->SetSelection(toWxPosition(text, start), toWxPosition(text, end));
    }

private:
    // A person's typing reaches the model as what they typed over the whole text: EN_CHANGE follows,
    // and whatever the model keeps (the limit may cut it) is what the widget shows after.
    void typed()
    {
        if (!live())
            return;
        const std::u16string shown = fromWx(text_->GetValue());
        if (shown == edit_.GetWindowText())
            return;
        edit_.type(shown);
        acted();
    }

    void syncValue() override
    {
        // The limit stops a person's typing, not the program's text: while the program's text is longer,
        // the widget holds it all and the model cuts what is typed.
        const std::u16string& text = edit_.GetWindowText();
        const bool limitFits = edit_.GetLimitText() <= largestWidgetLimit && text.size() <= edit_.GetLimitText();
        text_->SetMaxLength(limitFits ? edit_.GetLimitText() : 0);
        const wxString model = toWx(text);
        if (text_->GetValue() != model)
            text_->ChangeValue(model);
    }

    ui::EditCtrl& edit_;
    wxTextCtrl* text_; // owned by its parent window
};

} // namespace

std::unique_ptr<ControlRenderer> makeEditRenderer(wxWindow& parent, ui::EditCtrl& edit, RendererHost& host)
{
    return std::make_unique<EditRenderer>(parent, edit, host);
}

} // namespace gui
