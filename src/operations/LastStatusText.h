#pragma once

#include "phone/ControlServices.h"

#include <string>

namespace operations {

// The last progress or failure text of a control's operations. Every text put here reaches the host at
// once as DebugMessage.
class LastStatusText {
public:
    void set(phone::ControlServices& control, std::u16string text)
    {
        text_ = std::move(text);
        control.raiseDebugMessage(text_);
    }
    const std::u16string& text() const noexcept { return text_; }

private:
    std::u16string text_;
};

} // namespace operations
