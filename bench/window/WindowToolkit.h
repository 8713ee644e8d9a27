#pragma once

#include <chrono>
#include <functional>

namespace bench {

// The toolkit of the window front end, set up once for the benchmark's process on the X display of
// DISPLAY, and cleaned up with this object. Throws std::runtime_error when the display cannot be used.
class WindowToolkit {
public:
    WindowToolkit();
    ~WindowToolkit();
    WindowToolkit(const WindowToolkit&) = delete;
    WindowToolkit& operator=(const WindowToolkit&) = delete;

    // Whether DISPLAY names an X display to try.
    static bool displayNamed();

    // Runs the toolkit's loop (pending X events, posted events, idle handlers) until `done` holds (true),
    // or until `patience` has passed (false).
    static bool runUntil(const std::function<bool()>& done, std::chrono::steady_clock::duration patience);
    // Runs the loop for what is pending now.
    static void runPending();
};

} // namespace bench
