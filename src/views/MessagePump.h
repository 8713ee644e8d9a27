#pragma once

namespace views {

// Removes one pending message of this thread, if there is one, and dispatches it, so that the user
// interface stays alive during long work on this thread.
// A timer's WM_TIMER may come a few calls after it is due: called once per step of the work, an empty
// queue then costs next to nothing.
void dispatchOnePendingMessage();

} // namespace views
