#include "gui/dialogs/Renderers.h"

#include "platform/ui/ProgressCtrl.h"

#include "gui/dialogs/Toolkit.h"

#include <wx/gauge.h>

#include <limits>

namespace gui {
namespace {

class ProgressRenderer final : public ControlRenderer {
public:
    ProgressRenderer(wxWindow& parent, ui::ProgressCtrl& bar, RendererHost& host)
        : ControlRenderer(bar, host), bar_(bar),
          gauge_(new wxGauge(&parent, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH))
    {
        adopt(*gauge_);
    }

    wxWindow& window() const override { return *gauge_; }

private:
    // The gauge counts from 0, the model from its lower end; a range wider than the gauge's counts is
    // shown at a scale.
    void syncValue() override
    {
        int lower = 0;
        int upper = 0;
        bar_.GetRange(lower, upper);
        const long long span = upper > lower ? static_cast<long long>(upper) - lower : 0;
        const long long scale = span / std::numeric_limits<int>::max() + 1;
        const int range = static_cast<int>(span / scale);
        if (gauge_->GetRange() != range)
            gauge_->SetRange(range);
        const int value = range ? static_cast<int>((static_cast<long long>(bar_.GetPos()) - lower) / scale) : 0;
        if (gauge_->GetValue() != value)
            gauge_->SetValue(value);
    }

    ui::ProgressCtrl& bar_;
    wxGauge* gauge_; // owned by its parent window
};

} // namespace

std::unique_ptr<ControlRenderer> makeProgressRenderer(wxWindow& parent, ui::ProgressCtrl& bar, RendererHost& host)
{
    return std::make_unique<ProgressRenderer>(parent, bar, host);
}

} // namespace gui
