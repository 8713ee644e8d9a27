#pragma once

namespace phone {

// Removes one pending message of this thread, if there is one, and dispatches it, so that the user
// interface stays alive while this thread waits for the phone.
// A timer's WM_TIMER may come a few calls after it is due: called once per step of the work, an empty
// queue then costs next to nothing.
void dispatchOnePendingMessage();

} // namespace phone
