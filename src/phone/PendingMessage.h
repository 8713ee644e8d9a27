#pragma once

namespace phone {

// Removes one pending message of this thread, if there is one, and dispatches it, so that the user
// interface stays alive while this thread waits for the phone.
void dispatchOnePendingMessage();

} // namespace phone
