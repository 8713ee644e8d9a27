/*
 * Turns phone failures into text and sends it by two routes: the control's debug message and a
 * modal box on its desktop. The report and trace functions format alike and differ only in the
 * routes they use. For commands over many files, stopsWhenPhoneGone decides whether a failure ends
 * the run, and the tell functions give one summary built from joined name lists.
 */
#include "phone/FailureReport.h"

#include "phone/MessageFormat.h"
#include "phone/OptionMask.h"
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
    // Raised before the box, which holds this call until the person closes it.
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

bool phoneGone(com::HRESULT hr) noexcept
{
    constexpr com::HRESULT kDisconnected = static_cast<com::HRESULT>(0x80010108u); // RPC_E_DISCONNECTED
    // These two are compared as whole HRESULTs; the switch below sees only the result code taken
    // from hr.
    if (hr == kDisconnected || hr == com::CO_E_OBJNOTCONNECTED)
        return true;
    switch (ResultCodeFromHResult(hr)) {
    case 101: // File System Device Failure
    case 219: // No such device
    case 250: // the port's connection failed
    case 253: // the request could not be sent
        return true;
    default: return false;
    }
}

bool stopsWhenPhoneGone(ControlServices& control, com::HRESULT hr) noexcept
{
    // Without the option the answer is false for every failure, so the command goes on to its next
    // file.
    return (control.optionMask() & options::kStopWhenPhoneGone) != 0 && phoneGone(hr);
}

namespace {

std::u16string listed(const std::vector<std::u16string>& names)
{
    std::u16string list;
    // The separator depends on the text so far, not on the position: "a" and "b" give "a, b".
    for (const std::u16string& name : names)
        list += (list.empty() ? u"" : u", ") + name;
    return list.empty() ? std::u16string(u"-") : list;
}

} // namespace

void tellCancelled(ControlServices& control, com::UINT messageId, std::size_t doneCount, std::size_t total,
    const std::vector<std::u16string>& notDone)
{
    // The order of the values is the order of the message's places: done, total, names not done.
    control.raiseDebugMessage(formatMessage(loadString(messageId),
        {static_cast<std::uint32_t>(doneCount), static_cast<std::uint32_t>(total), listed(notDone)}));
}

void tellStoppedWhenPhoneGone(ControlServices& control, com::UINT messageId, const std::vector<std::u16string>& done,
    const std::vector<std::u16string>& notDone)
{
    const std::u16string text = formatMessage(loadString(messageId), {listed(done), listed(notDone)});
    control.raiseDebugMessage(text);
    showMessage(control, text);
}

std::u16string tracePhoneFailure(ControlServices& control, com::UINT messageId, com::HRESULT hr,
    std::u16string_view subject)
{
    std::u16string message = formatFailureMessage(messageId, hr, subject);
    control.raiseDebugMessage(message);
    return message;
}

} // namespace phone
