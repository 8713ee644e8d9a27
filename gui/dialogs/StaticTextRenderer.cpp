#include "gui/dialogs/Renderers.h"
#include "gui/dialogs/WxText.h"

#include "platform/ui/StaticCtrl.h"

#include "gui/dialogs/Toolkit.h"

#include <wx/stattext.h>

#include <optional>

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
    // Shown as it is: the statics show file names and messages, in which "&" is a plain character. A
    // text longer than the control's width runs on to the next line, as the PC's statics wrap.
    void syncValue() override
    {
        if (shown_ && *shown_ == control().GetWindowText())
            return;
        shown_ = control().GetWindowText();
        label_->SetLabelText(toWx(*shown_));
        label_->Wrap(label_->GetSize().GetWidth());
    }

    wxStaticText* label_; // owned by its parent window
    // The model's text as last shown: wrapping changes what the widget holds.
    std::optional<std::u16string> shown_;
};

} // namespace

std::unique_ptr<ControlRenderer> makeStaticTextRenderer(wxWindow& parent, ui::StaticCtrl& text, RendererHost& host)
{
    return std::make_unique<StaticTextRenderer>(parent, text, host);
}

} // namespace gui
