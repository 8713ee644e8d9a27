/*
 * Signals an event, and resets an automatic one when a wait takes it.
 */
#include "platform/win/Event.h"

namespace win {

void Event::set()
{
    signalled_ = true;
    wakeWaiters();
}

void Event::acquire()
{
    if (reset_ == EventReset::Automatic)
        signalled_ = false;
}

} // namespace win
