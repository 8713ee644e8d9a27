#pragma once

#include "platform/win/Types.h"

namespace win {

// The header every WM_NOTIFY carries; larger notifications begin with it.
struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

// Sends WM_NOTIFY (wParam: the control identifier, lParam: the header) to the parent of
// `header.hwndFrom`, as a child control reports to its parent; 0 when it has no parent.
LRESULT notifyParent(NMHDR& header);

} // namespace win
