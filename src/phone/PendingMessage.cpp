#include "phone/PendingMessage.h"

#include "platform/win/Message.h"
#include "platform/win/Messages.h"

namespace phone {

void dispatchOnePendingMessage()
{
    win::MSG message;
    if (win::PeekMessageW(&message, nullptr, 0, 0, win::PM_REMOVE)) {
        // The host's loop must still see its quit request once the wait is over.
        if (message.message == win::WM_QUIT) {
            win::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        win::TranslateMessage(&message);
        win::DispatchMessageW(&message);
    }
}

} // namespace phone
