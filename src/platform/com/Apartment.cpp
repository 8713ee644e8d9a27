/*
 * Counts each thread's nested CoInitialize calls, so that only the outermost pair opens and closes
 * its channel.
 */
#include "platform/com/Apartment.h"

#include "platform/com/ApartmentChannel.h"

namespace com {

namespace {

thread_local unsigned apartmentDepth = 0;

} // namespace

HRESULT CoInitialize(void* reserved)
{
    if (reserved)
        return E_INVALIDARG;
    if (++apartmentDepth > 1)
        return S_FALSE;
    ApartmentChannel::openForThisThread();
    return S_OK;
}

void CoUninitialize()
{
    // An unmatched call at depth 0 does nothing, so the count cannot wrap.
    if (apartmentDepth > 0 && --apartmentDepth == 0)
        ApartmentChannel::closeForThisThread();
}

bool isApartmentInitialized() { return apartmentDepth > 0; }

} // namespace com
