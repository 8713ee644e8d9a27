#pragma once

#include <chrono>
#include <functional>

namespace win {

// Where a window toolkit's event loop meets this layer's waits. A host that draws on a real screen has
// events of its own (repaints, the wait dialog's progress) that must go on while the control waits for
// its worker thread in MsgWaitForMultipleObjects. It installs, for its user-interface thread, a function
// that dispatches the screen's pending events; every wait of that thread that includes its message
// queue then calls it at least every `period` (outside this layer's lock), and looks at its handles and
// queue again afterwards, so whatever the function posted is seen. Other waits, and other threads, are
// not affected. The other direction (the toolkit's loop dispatching this layer's messages) is the host's
// own business: it pumps the queue from its loop.
class ForeignEventLoop {
public:
    // Installs `dispatch` for the calling thread until destruction; the one installed before comes back.
    ForeignEventLoop(std::function<void()> dispatch, std::chrono::milliseconds period);
    ~ForeignEventLoop();
    ForeignEventLoop(const ForeignEventLoop&) = delete;
    ForeignEventLoop& operator=(const ForeignEventLoop&) = delete;

private:
    std::function<void()> previous_;
    std::chrono::milliseconds previousPeriod_;
};

} // namespace win
