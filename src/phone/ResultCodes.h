#pragma once

#include "platform/com/HResult.h"
#include "platform/com/Types.h"

#include <string>
#include <string_view>

namespace phone {

// The result code of a failure that carries no file-system code.
inline constexpr com::LONG kNoResultCode = 0xFFFF;

// The file-system result code of a failed phone call: the HRESULT's low word minus 0x2000 when that word
// exceeds 0x2000, otherwise kNoResultCode. Facility and severity are not looked at.
com::LONG ResultCodeFromHResult(com::HRESULT hr);

// Whether a failure says that nothing stands at the path asked for: "File Doesn't Exist" (106),
// "Directory Doesn't Exist" (108) or "No such file or directory" (202).
bool saysNothingThere(com::HRESULT hr);

// The string id of a result code's text; IDS_UNKNOWN_ERROR for a code the table does not list.
com::UINT errorTextId(com::LONG code);

// The text of a result code.
std::u16string GetErrorText(com::LONG code);

// The message of a caught phone failure: the message resource `messageId` formatted with the path or
// directory it names (`subject`), the result code of `hr` and that code's text. The offline, reset and
// root-listing messages name no path and take the code and text only; the directory-deletion message shows the whole
// HRESULT before the code.
std::u16string formatFailureMessage(com::UINT messageId, com::HRESULT hr, std::u16string_view subject = {});

} // namespace phone
