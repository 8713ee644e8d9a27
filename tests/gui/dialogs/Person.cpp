#include "Person.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <gtest/gtest.h>

#include <exception>

namespace gui::testing {
namespace {

constexpr int tickMilliseconds = 20;
// A guard against a window that never comes, so that a broken run ends instead of hanging.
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
    EXPECT_TRUE(visits_.empty()) << "steps left for " << (visits_.empty() ? "" : visits_.front().window.utf8_string());
}

void Person::at(const wxString& windowName, std::vector<Step> steps)
{
    visits_.push_back({windowName, std::deque<Step>(steps.begin(), steps.end())});
}

void Person::tick()
{
    // A step may run a window of its own (a nested dialog); its ticks wait for it.
    if (busy_)
        return;
    if (visits_.empty()) {
        if (++ticksWaiting_ > ticksBeforeGivingUp)
            endModalLeftOpen();
        return;
    }
    Visit& visit = visits_.front();
    wxWindow* window = shownWindow(visit.window);
    if (!window) {
        if (++ticksWaiting_ > ticksBeforeGivingUp)
            giveUp("window \"" + visit.window + "\" never came");
        return;
    }
    ticksWaiting_ = 0;
    if (visit.steps.empty()) {
        visits_.pop_front();
        return;
    }
    const Step step = std::move(visit.steps.front());
    visit.steps.pop_front();
    busy_ = true;
    try {
        step(*window);
    } catch (const std::exception& problem) {
        ADD_FAILURE() << "in \"" << visit.window.utf8_string() << "\": " << problem.what();
        visits_.clear();
        window->Close();
    }
    busy_ = false;
    if (!visits_.empty() && visits_.front().steps.empty())
        visits_.pop_front();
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
