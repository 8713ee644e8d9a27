#include "views/MessagePump.h"

#include "platform/win/Message.h"
#include "platform/win/Messages.h"

namespace views {

void dispatchOnePendingMessage()
{
    win::MSG message;
    if (win::peekMessageBetweenSteps(&message)) {
        // The host's loop must still see its quit request when the long work is over.
        if (message.message == win::WM_QUIT) {
            win::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        win::TranslateMessage(&message);
        win::DispatchMessageW(&message);
    }
}

} // namespace views
