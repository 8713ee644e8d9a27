#pragma once

namespace gui {

// While the control waits for its worker the person's input waits for the command to end (see
// EventLoopBridge), but for one click: the left button pressed and released on the Cancel button of a
// wait dialog (one with a bar, ctl-268, and a Cancel button, ctl-2). The pointer is looked at on each of
// the wait's turns, and such a click presses the button as the person meant; the input itself stays
// queued and reaches a window that has gone by then.
class WaitCancelClicks {
public:
    // One look at the pointer: a press on a Cancel button is remembered, its release there presses it.
    void look();

private:
    bool downOnCancel_ = false;
};

} // namespace gui
