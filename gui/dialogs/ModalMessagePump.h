#pragma once

#include "gui/dialogs/Toolkit.h"

#include <wx/timer.h>

#include <functional>

namespace gui {

// Where the toolkit's loop and the platform's messages meet while a dialog of the control runs modally:
// the toolkit's nested loop runs the dialog, and this timer, ticking inside that loop, dispatches the
// platform's posted and sent messages (the control's own timers, the wait dialog's frames, what the
// worker posts), then lets the dialog show what they changed. The other way round (the control waiting
// for its worker while the screen stays alive) is the control's own pumping.
class ModalMessagePump {
public:
    // `afterPump` runs after every tick that dispatched something.
    explicit ModalMessagePump(std::function<void()> afterPump);
    ~ModalMessagePump();
    ModalMessagePump(const ModalMessagePump&) = delete;
    ModalMessagePump& operator=(const ModalMessagePump&) = delete;

private:
    std::function<void()> afterPump_;
    wxTimer timer_;
};

} // namespace gui
