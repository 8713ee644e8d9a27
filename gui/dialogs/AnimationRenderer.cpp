#include "gui/dialogs/AnimationView.h"
#include "gui/dialogs/Renderers.h"

#include "platform/ui/AnimateCtrl.h"

namespace gui {
namespace {

class AnimationRenderer final : public ControlRenderer {
public:
    AnimationRenderer(wxWindow& parent, ui::AnimateCtrl& animation, RendererHost& host)
        : ControlRenderer(animation, host), view_(new AnimationView(parent, animation))
    {
        adopt(*view_);
    }

    wxWindow& window() const override { return *view_; }

    void detach() override
    {
        view_->detach();
        ControlRenderer::detach();
    }

private:
    // Open, play, stop and close reach here as changes; the frames themselves the view follows.
    void syncValue() override
    {
        view_->followClip();
        view_->Refresh(false);
    }

    AnimationView* view_; // owned by its parent window
};

} // namespace

std::unique_ptr<ControlRenderer> makeAnimationRenderer(wxWindow& parent, ui::AnimateCtrl& animation, RendererHost& host)
{
    return std::make_unique<AnimationRenderer>(parent, animation, host);
}

} // namespace gui
