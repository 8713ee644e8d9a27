#include "gui/EventLoopBridge.h"

#include "platform/win/Message.h"

#include <wx/evtloop.h>

namespace gui {
namespace {

using namespace std::chrono_literals;

// Often enough that a posted message is answered before a person notices, seldom enough to cost nothing.
constexpr int kPumpPeriodMs = 15;
constexpr auto kScreenPeriod = 30ms;

} // namespace

EventLoopBridge::EventLoopBridge(std::function<void()> afterPump)
    : afterPump_(std::move(afterPump)), timer_(this), waits_(&EventLoopBridge::letScreenEventsThrough, kScreenPeriod)
{
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { pump(); });
    timer_.Start(kPumpPeriodMs);
}

EventLoopBridge::~EventLoopBridge() { timer_.Stop(); }

bool EventLoopBridge::pump()
{
    if (win::pumpPending() == 0)
        return false;
    afterPump_();
    return true;
}

void EventLoopBridge::letScreenEventsThrough()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    // A wait inside a yield (a repaint handler that waited) would otherwise yield again within itself.
    if (loop && !loop->IsYielding())
        loop->YieldFor(wxEVT_CATEGORY_UI);
}

} // namespace gui
