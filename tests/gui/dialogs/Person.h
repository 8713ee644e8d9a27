#pragma once

#include "gui/dialogs/Toolkit.h"

#include <wx/timer.h>
#include <wx/window.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace gui::testing {

using Step = std::function<void(wxWindow& window)>;

// A person at the screen: what they do in a window once it is up, one step per tick of a toolkit timer,
// so that each step runs inside the loop that runs the window, after the screen has shown the one
// before. A step may open a further window (OK asking a question): the steps queued for that one run
// in its own loop while the step waits. A step that fails (its widget missing, say) fails the test and
// closes the window, so that the run ends. A window that never comes fails the test too, and every
// dialog is closed; so does a modal window left open after the last step.
class Person {
public:
    Person();
    ~Person();

    // Steps for the top-level window named `windowName`, after those queued before.
    void at(const wxString& windowName, std::vector<Step> steps);
    // Whether every step has been taken (the last may still be running).
    bool done() const noexcept;

private:
    struct Visit {
        wxString window;
        std::deque<Step> steps;
        bool stepRunning = false;
    };

    void tick();
    void run(Visit& visit, const Step& step);
    void giveUp(const wxString& why);
    void endModalLeftOpen();

    std::deque<std::shared_ptr<Visit>> visits_;
    wxTimer timer_;
    int ticksWaiting_ = 0;
};

// The shown top-level window of that name, or null.
wxWindow* shownWindow(const wxString& name);

} // namespace gui::testing
