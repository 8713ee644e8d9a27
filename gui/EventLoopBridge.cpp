#include "gui/EventLoopBridge.h"

#include "platform/win/Message.h"

#include <wx/evtloop.h>

#include <memory>

namespace gui {
namespace {

using namespace std::chrono_literals;

// Often enough that a posted message is answered before a person notices, seldom enough to cost nothing.
constexpr int kPumpPeriodMs = 15;
constexpr auto kScreenPeriod = 30ms;

} // namespace

EventLoopBridge::EventLoopBridge(std::function<void()> afterPump)
    : afterPump_(std::move(afterPump)), timer_(this), waits_(
                                                          [this] {
                                                              cancelClicks_.look();
                                                              letScreenEventsThrough();
                                                          },
                                                          kScreenPeriod)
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
    // A command can run outside every loop (the start-up before the main loop, a caller driving the
    // frame directly); its waits still owe the screen its repaints, so they borrow a loop of their own.
    std::unique_ptr<wxGUIEventLoop> own;
    std::unique_ptr<wxEventLoopActivator> activation;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop) {
        own = std::make_unique<wxGUIEventLoop>();
        activation = std::make_unique<wxEventLoopActivator>(own.get());
        loop = own.get();
    }
    // A wait inside a yield (a repaint handler that waited) would otherwise yield again within itself.
    // Timers are let through too: the wait dialog's animation draws its frames on one.
    if (!loop->IsYielding())
        loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_TIMER);
}

} // namespace gui
