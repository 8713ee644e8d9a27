/*
 * Tests for the marker interface with one QueryInterface and keeps only whether it succeeded.
 */
#include "platform/com/FreeThreaded.h"

#include "platform/com/ComPtr.h"

namespace com {

bool isFreeThreaded(IUnknown* object)
{
    ComPtr<IFreeThreaded> declared;
    return object && SUCCEEDED(object->QueryInterface(IFreeThreaded::iid, declared.putVoid()));
}

} // namespace com
