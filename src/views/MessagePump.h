#pragma once

namespace views {

// Removes one pending message of this thread, if there is one, and dispatches it, so that the user
// interface stays alive during long work on this thread.
void dispatchOnePendingMessage();

} // namespace views
