#include "Person.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>

namespace gui::testing {
namespace {

constexpr int tickMilliseconds = 20;
// A guard against a window that never comes (or never goes), so that a broken run ends instead of
// hanging.
constexpr int ticksBeforeGivingUp = 150;

} // namespace

wxWindow* shownWindow(const wxString& name)
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (window->GetName() == name && window->IsShown())
            return window;
    }
    return nullptr;
}

Person::Person()
{
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { tick(); });
    timer_.Start(tickMilliseconds);
}

Person::~Person()
{
    timer_.Stop();
    EXPECT_TRUE(done()) << "steps left for " << visits_.front()->window.utf8_string();
}

bool Person::done() const noexcept
{
    return std::ranges::all_of(visits_, [](const auto& visit) { return visit->steps.empty(); });
}

void Person::at(const wxString& windowName, std::vector<Step> steps)
{
    visits_.push_back(std::make_shared<Visit>(Visit{windowName, std::deque<Step>(steps.begin(), steps.end())}));
}

void Person::tick()
{
    // A visit whose last step is still running (it opened the next window) is over for this queue.
    while (!visits_.empty() && visits_.front()->steps.empty())
        visits_.pop_front();
    if (visits_.empty()) {
        if (++ticksWaiting_ > ticksBeforeGivingUp)
            endModalLeftOpen();
        return;
    }
    const std::shared_ptr<Visit> visit = visits_.front();
    if (visit->stepRunning)
        return;
    if (!shownWindow(visit->window)) {
        if (++ticksWaiting_ > ticksBeforeGivingUp)
            giveUp("window \"" + visit->window + "\" never came");
        return;
    }
    ticksWaiting_ = 0;
    visit->stepRunning = true;
    // After this tick returns, so that the timer can tick again in any loop the step starts.
    timer_.CallAfter([this, visit, step = std::move(visit->steps.front())] { run(*visit, step); });
    visit->steps.pop_front();
}

void Person::run(Visit& visit, const Step& step)
{
    if (wxWindow* window = shownWindow(visit.window)) {
        try {
            step(*window);
        } catch (const std::exception& problem) {
            ADD_FAILURE() << "in \"" << visit.window.utf8_string() << "\": " << problem.what();
            visits_.clear();
            window->Close();
        }
    } else {
        ADD_FAILURE() << "window \"" << visit.window.utf8_string() << "\" went before the step";
    }
    visit.stepRunning = false;
}

// A modal window still up after the person's last step would never end by itself.
void Person::endModalLeftOpen()
{
    ticksWaiting_ = 0;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal()) {
            ADD_FAILURE() << "\"" << dialog->GetName().utf8_string() << "\" is still open after the last step";
            dialog->EndModal(wxID_CANCEL);
        }
    }
}

void Person::giveUp(const wxString& why)
{
    ADD_FAILURE() << why.utf8_string();
    visits_.clear();
    for (wxWindow* window : wxTopLevelWindows) {
        if (window->IsShown())
            window->Close();
    }
}

} // namespace gui::testing
