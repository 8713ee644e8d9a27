#pragma once

#include "phone/ControlServices.h"
#include "platform/com/HResult.h"

#include <string>

namespace operations {

// The last progress or failure text of a control's operations. Every text put here reaches the host at
// once as DebugMessage.
class LastStatusText {
public:
    void set(phone::ControlServices& control, std::u16string text)
    {
        text_ = std::move(text);
        failure_ = com::S_OK;
        control.raiseDebugMessage(text_);
    }
    // A phone failure's text, with the failure, so that a command of many files can tell a phone that went.
    void setPhoneFailure(phone::ControlServices& control, std::u16string text, com::HRESULT failure)
    {
        set(control, std::move(text));
        failure_ = failure;
    }
    const std::u16string& text() const noexcept { return text_; }
    // The phone's failure behind the text, S_OK when the text tells of none.
    com::HRESULT phoneFailure() const noexcept { return failure_; }

private:
    std::u16string text_;
    com::HRESULT failure_ = com::S_OK;
};

} // namespace operations
