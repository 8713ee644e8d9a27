/*
 * Starts wxWidgets inside a process that has its own main, and turns its event loop by hand so
 * that a caller can wait for a condition in a window. An object of the class must exist while
 * runUntil or runPending is called, since both go through wxTheApp.
 */
#include "gui/dialogs/Toolkit.h"

#include "bench/window/WindowToolkit.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>

namespace bench {

WindowToolkit::WindowToolkit()
{
    ::setenv("NO_AT_BRIDGE", "1", 0); // a virtual display has no accessibility bus
    char program[] = "kiv-bench";
    char* arguments[] = {program, nullptr};
    int count = 1;
    wxApp::SetInstance(new wxApp); // wx owns the application object and deletes it at wxEntryCleanup
    if (!wxEntryStart(count, arguments))
        throw std::runtime_error("the window's toolkit cannot start on the X display");
    wxTheApp->CallOnInit();
}

WindowToolkit::~WindowToolkit()
{
    wxEntryCleanup();
}

bool WindowToolkit::displayNamed()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

bool WindowToolkit::runUntil(const std::function<bool()>& done, std::chrono::steady_clock::duration patience)
{
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    std::unique_ptr<wxGUIEventLoop> own;
    std::unique_ptr<wxEventLoopActivator> activation;
    // Outside a running loop, one is made and activated for this call alone. The activator is
    // declared after the loop, so it is destroyed first and restores the earlier active loop.
    if (!active) {
        own = std::make_unique<wxGUIEventLoop>();
        activation = std::make_unique<wxEventLoopActivator>(own.get());
        active = own.get();
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        while (active->Pending())
            active->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        // Tested after a full pass and before the deadline, so even a patience of zero handles
        // pending events once.
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // No sleep: a sleep's length would be part of the measured time.
        std::this_thread::yield();
    }
}

void WindowToolkit::runPending()
{
    (void)runUntil([] { return true; }, std::chrono::steady_clock::duration::zero());
}

} // namespace bench
