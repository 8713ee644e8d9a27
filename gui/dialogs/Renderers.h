/*
 * Declares the makers among which makeRenderer chooses, each handing its caller sole ownership of
 * a new renderer. The control classes are only named here, so a source file that looks inside a
 * control includes that control's own header.
 */
#pragma once

#include "gui/dialogs/ControlRenderer.h"

namespace ui {
class AnimateCtrl;
class ButtonCtrl;
class DateTimeCtrl;
class EditCtrl;
class ProgressCtrl;
class StaticCtrl;
}

namespace gui {

// One renderer per kind of control, each in its own file.
std::unique_ptr<ControlRenderer> makeEditRenderer(wxWindow& parent, ui::EditCtrl& edit, RendererHost& host);
// The alignment comes from the style at construction; later syncs of the value replace only the
// text.
std::unique_ptr<ControlRenderer> makeStaticTextRenderer(wxWindow& parent, ui::StaticCtrl& text, RendererHost& host);
std::unique_ptr<ControlRenderer> makeIconRenderer(wxWindow& parent, ui::StaticCtrl& icon, RendererHost& host);
// Four makers take a ButtonCtrl, so the parameter's type does not tell them apart: the caller must
// have tested the button's style first.
std::unique_ptr<ControlRenderer> makeGroupBoxRenderer(wxWindow& parent, ui::ButtonCtrl& box, RendererHost& host);
std::unique_ptr<ControlRenderer> makePushButtonRenderer(wxWindow& parent, ui::ButtonCtrl& button, RendererHost& host);
std::unique_ptr<ControlRenderer> makeCheckBoxRenderer(wxWindow& parent, ui::ButtonCtrl& box, RendererHost& host);
std::unique_ptr<ControlRenderer> makeRadioButtonRenderer(wxWindow& parent, ui::ButtonCtrl& radio, RendererHost& host);
std::unique_ptr<ControlRenderer> makeDateTimeRenderer(wxWindow& parent, ui::DateTimeCtrl& picker, RendererHost& host);
std::unique_ptr<ControlRenderer> makeProgressRenderer(wxWindow& parent, ui::ProgressCtrl& bar, RendererHost& host);
std::unique_ptr<ControlRenderer> makeAnimationRenderer(wxWindow& parent, ui::AnimateCtrl& animation, RendererHost& host);

} // namespace gui
