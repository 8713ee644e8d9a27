#pragma once

#include "platform/ui/DialogControl.h"

namespace ui {

// The system's standard icons, by their resource numbers.
enum class IconId : win::WORD {};
inline constexpr IconId IDI_NONE{0};
inline constexpr IconId IDI_APPLICATION{32512};
inline constexpr IconId IDI_ERROR{32513};
inline constexpr IconId IDI_QUESTION{32514};
inline constexpr IconId IDI_WARNING{32515};
inline constexpr IconId IDI_INFORMATION{32516};

// A static control: a text, or with SS_ICON an icon.
class StaticCtrl : public DialogControl {
public:
    using DialogControl::DialogControl;

    IconId GetIcon() const noexcept { return icon_; }
    // The previous icon.
    IconId SetIcon(IconId icon);

protected:
    std::u16string describeValue() const override;

private:
    IconId icon_ = IDI_NONE;
};

} // namespace ui
