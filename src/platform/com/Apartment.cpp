#include "platform/com/Apartment.h"

namespace com {

namespace {

thread_local unsigned apartmentDepth = 0;

} // namespace

HRESULT CoInitialize(void* reserved)
{
    if (reserved)
        return E_INVALIDARG;
    return ++apartmentDepth == 1 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (apartmentDepth > 0)
        --apartmentDepth;
}

bool isApartmentInitialized() { return apartmentDepth > 0; }

} // namespace com
