/*
 * Reports a control's event to its parent through the synchronous SendMessageW, so the header may
 * live on the caller's stack.
 */
#include "platform/win/Notify.h"

#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"

namespace win {

LRESULT notifyParent(NMHDR& header)
{
    HWND parent = GetParent(header.hwndFrom);
    if (!parent)
        return 0;
    return SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

} // namespace win
