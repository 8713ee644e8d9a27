#include "gui/dialogs/ModalMessagePump.h"

#include "platform/win/Message.h"

namespace gui {
namespace {

// Often enough for a 10-frame clip and a moving bar; the loop sleeps between ticks.
constexpr int tickMilliseconds = 15;

} // namespace

ModalMessagePump::ModalMessagePump(std::function<void()> afterPump) : afterPump_(std::move(afterPump))
{
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (win::pumpPending() > 0)
            afterPump_();
    });
    timer_.Start(tickMilliseconds);
}

ModalMessagePump::~ModalMessagePump()
{
    timer_.Stop();
}

} // namespace gui
