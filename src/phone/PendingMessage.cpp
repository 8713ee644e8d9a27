#include "phone/PendingMessage.h"

#include "platform/win/Message.h"
#include "platform/win/Messages.h"

namespace phone {

void dispatchOnePendingMessage()
{
    win::MSG message;
    if (win::peekMessageBetweenSteps(&message)) {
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
