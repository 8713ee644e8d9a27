#pragma once

#include "platform/win/Types.h"

#include <string>
#include <vector>

namespace views {

// What a drop on a view posts to the control, once the drag-and-drop loop is over. The second parameter
// is the address of the receiving view's dropped names, which stay until the next drop on that view.
inline constexpr win::UINT kTreeFilesDropped = 8044;   // first parameter: nonzero when Ctrl was held
inline constexpr win::UINT kListFilesDropped = 8045;   // first parameter: nonzero when Ctrl was held
inline constexpr win::UINT kPhoneEntriesDropped = 8046; // first parameter: 1 for a move, 0 for a copy

using DroppedNames = std::vector<std::u16string>;

// The registered name of the format that carries phone paths dragged inside the control.
inline constexpr char16_t kPrivateFormatName[] = u"KIVExpFile";

} // namespace views
