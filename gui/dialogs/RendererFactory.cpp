#include "gui/dialogs/Renderers.h"

#include "platform/ui/AnimateCtrl.h"
#include "platform/ui/ButtonCtrl.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/EditCtrl.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/StaticCtrl.h"

#include <stdexcept>

namespace gui {

// The kind follows the model's class and, for buttons and statics, its style, as on the PC; a template
// of a new dialog needs nothing here.
std::unique_ptr<ControlRenderer> makeRenderer(wxWindow& parent, ui::DialogControl& control, RendererHost& host)
{
    if (auto* edit = dynamic_cast<ui::EditCtrl*>(&control))
        return makeEditRenderer(parent, *edit, host);
    if (auto* text = dynamic_cast<ui::StaticCtrl*>(&control)) {
        if ((text->style() & ui::SS_TYPEMASK) == ui::SS_ICON)
            return makeIconRenderer(parent, *text, host);
        return makeStaticTextRenderer(parent, *text, host);
    }
    if (auto* button = dynamic_cast<ui::ButtonCtrl*>(&control)) {
        if (button->isGroupBox())
            return makeGroupBoxRenderer(parent, *button, host);
        if (button->isCheckBox())
            return makeCheckBoxRenderer(parent, *button, host);
        if (button->isRadioButton())
            return makeRadioButtonRenderer(parent, *button, host);
        return makePushButtonRenderer(parent, *button, host);
    }
    if (auto* picker = dynamic_cast<ui::DateTimeCtrl*>(&control))
        return makeDateTimeRenderer(parent, *picker, host);
    if (auto* bar = dynamic_cast<ui::ProgressCtrl*>(&control))
        return makeProgressRenderer(parent, *bar, host);
    if (auto* animation = dynamic_cast<ui::AnimateCtrl*>(&control))
        return makeAnimationRenderer(parent, *animation, host);
    // Every class a template can name has a model above; a control without one would be a fault of the
    // platform, and showing nothing for it would hide that.
    throw std::logic_error("no renderer for control " + std::to_string(control.id()));
}

} // namespace gui
