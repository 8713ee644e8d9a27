#include "gui/dialogs/Renderers.h"
#include "gui/dialogs/WxText.h"

#include "platform/ui/StaticCtrl.h"

#include "gui/dialogs/Toolkit.h"

#include <wx/stattext.h>

namespace gui {
namespace {

long alignmentOf(ui::DWORD style)
{
    switch (style & ui::SS_TYPEMASK) {
    case ui::SS_CENTER: return wxALIGN_CENTRE_HORIZONTAL;
    case ui::SS_RIGHT: return wxALIGN_RIGHT;
    default: return wxALIGN_LEFT;
    }
}

class StaticTextRenderer final : public ControlRenderer {
public:
    StaticTextRenderer(wxWindow& parent, ui::StaticCtrl& text, RendererHost& host)
        : ControlRenderer(text, host),
          label_(new wxStaticText(&parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                  alignmentOf(text.style()) | wxST_NO_AUTORESIZE))
    {
        adopt(*label_);
    }

    wxWindow& window() const override { return *label_; }

private:
    // Shown as it is: the statics show file names and messages, in which "&" is a plain character.
    void syncValue() override
    {
        const wxString model = toWx(control().GetWindowText());
        if (label_->GetLabelText() != model) {
            label_->SetLabelText(model);
            label_->Wrap(label_->GetSize().GetWidth());
        }
    }

    wxStaticText* label_; // owned by its parent window
};

} // namespace

std::unique_ptr<ControlRenderer> makeStaticTextRenderer(wxWindow& parent, ui::StaticCtrl& text, RendererHost& host)
{
    return std::make_unique<StaticTextRenderer>(parent, text, host);
}

} // namespace gui
