#include "phone/FailureReport.h"

#include "phone/ResultCodes.h"
#include "phone/StringTable.h"
#include "platform/desktop/Desktop.h"

namespace phone {

int showMessage(ControlServices& control, const std::u16string& text, com::UINT icon)
{
    return control.desktop().messageBox(text, loadString(IDS_APP_TITLE), ui::MB_OK | icon);
}

std::u16string reportPhoneFailure(ControlServices& control, com::UINT messageId, com::HRESULT hr,
    std::u16string_view subject, com::UINT icon)
{
    std::u16string message = formatFailureMessage(messageId, hr, subject);
    control.raiseDebugMessage(message);
    showMessage(control, message, icon);
    return message;
}

std::u16string reportReturnedFailure(ControlServices& control, com::UINT messageId, com::HRESULT hr,
    std::u16string_view subject)
{
    std::u16string message = formatFailureMessage(messageId, hr, subject);
    showMessage(control, message, ui::MB_ICONEXCLAMATION);
    return message;
}

std::u16string tracePhoneFailure(ControlServices& control, com::UINT messageId, com::HRESULT hr,
    std::u16string_view subject)
{
    std::u16string message = formatFailureMessage(messageId, hr, subject);
    control.raiseDebugMessage(message);
    return message;
}

} // namespace phone
