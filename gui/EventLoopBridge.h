#pragma once

#include "gui/WaitCancelClicks.h"
#include "platform/win/ForeignEvents.h"

#include <wx/timer.h>

#include <functional>

namespace gui {

// Where the toolkit's event loop and the platform's message queue meet; the only place that joins them.
// - While wx's loop runs (the main loop, a modal dialog's, a popup menu's), a timer pumps the platform's
//   posted and sent messages of this thread (the worker's answers, the control's timers and its posted
//   messages) and then tells `afterPump`, which shows what they changed.
// - While the control waits in the platform (its worker runner's and its transfers' waits for the worker
//   thread), the platform lets the screen's pending events through: repaints, resizes and the wait
//   dialog's progress, but not the person's input, which waits for the command to end (the control's
//   wait pumps its own queue meanwhile); only a click on a wait dialog's Cancel is taken (WaitCancelClicks).
class EventLoopBridge : public wxEvtHandler {
public:
    explicit EventLoopBridge(std::function<void()> afterPump);
    ~EventLoopBridge() override;
    EventLoopBridge(const EventLoopBridge&) = delete;
    EventLoopBridge& operator=(const EventLoopBridge&) = delete;

    // Pumps now; true when anything was dispatched.
    bool pump();

private:
    static void letScreenEventsThrough();

    std::function<void()> afterPump_;
    wxTimer timer_;
    WaitCancelClicks cancelClicks_;
    win::ForeignEventLoop waits_;
};

} // namespace gui
