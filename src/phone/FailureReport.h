#pragma once

#include "phone/ControlServices.h"
#include "platform/com/HResult.h"
#include "platform/ui/MessageBox.h"

#include <string>
#include <string_view>
#include <vector>

namespace phone {

// A modal message box with OK only and the application title as caption.
int showMessage(ControlServices& control, const std::u16string& text, com::UINT icon = ui::MB_ICONERROR);

// Reports a caught phone failure: formats the message resource with the subject, the result code and its
// text, raises it as DebugMessage and shows it with the icon. Answers the message.
std::u16string reportPhoneFailure(ControlServices& control, com::UINT messageId, com::HRESULT hr,
    std::u16string_view subject = {}, com::UINT icon = ui::MB_ICONERROR);

// A failure returned as an HRESULT rather than raised: shown with the warning icon, not raised as
// DebugMessage.
std::u16string reportReturnedFailure(ControlServices& control, com::UINT messageId, com::HRESULT hr,
    std::u16string_view subject = {});

// Whether a failure says the phone is gone (result codes 101, 219, 250 and 253, or the COM answers of a
// server that went away), so that the files after it would fail the same way.
bool phoneGone(com::HRESULT hr) noexcept;

// With OptionMask's kStopWhenPhoneGone set: whether a command of many files stops at this failure.
bool stopsWhenPhoneGone(ControlServices& control, com::HRESULT hr) noexcept;

// The one message of a command that stopped because the phone went: the names done and those not ("-" for
// none) fill the message's two places; it is raised as DebugMessage and shown.
void tellStoppedWhenPhoneGone(ControlServices& control, com::UINT messageId, const std::vector<std::u16string>& done,
    const std::vector<std::u16string>& notDone);

// The one message of a command the person cancelled: how many files were done, of how many, and the names
// of those not done ("-" for none); raised as DebugMessage, with no box, since nothing failed.
void tellCancelled(ControlServices& control, com::UINT messageId, std::size_t doneCount, std::size_t total,
    const std::vector<std::u16string>& notDone);

// Raises the failure message as DebugMessage only.
std::u16string tracePhoneFailure(ControlServices& control, com::UINT messageId, com::HRESULT hr,
    std::u16string_view subject = {});

} // namespace phone
