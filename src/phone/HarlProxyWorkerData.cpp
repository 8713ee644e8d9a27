/*
 * Creates the event that ends the caller's wait for the copy.
 */
#include "phone/HarlProxyWorkerData.h"

namespace phone {

HarlProxyWorkerData::HarlProxyWorkerData() : doneEvent(win::CreateEventW(nullptr, win::FALSE, win::FALSE, nullptr))
{
}

} // namespace phone
