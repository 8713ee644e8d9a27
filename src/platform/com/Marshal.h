#pragma once

#include "platform/com/IUnknown.h"
#include "platform/com/Stream.h"

namespace com {

// Packs a counted reference to `object`'s interface `iid` into a one-shot packet for another thread.
// Both threads must be in an apartment (CO_E_NOTINITIALIZED otherwise). An object that answers
// IAgileObject reaches the receiver as it is; any other reaches it as a proxy that carries every call to
// this thread's apartment (REGDB_E_IIDNOTREG when no proxy is known for `iid`, see ProxyTable.h). A proxy
// is packed as the object it stands for.
[[nodiscard]] HRESULT CoMarshalInterThreadInterfaceInStream(const IID& iid, IUnknown* object, IStream** packet);

// Hands the receiving thread the reference in `packet` as interface `iid`, then releases the packet (also
// on failure). A packet gives its reference once: unmarshalling it again fails with CO_E_OBJNOTCONNECTED.
[[nodiscard]] HRESULT CoGetInterfaceAndReleaseStream(IStream* packet, const IID& iid, void** object);

// Test hook: the next CoMarshalInterThreadInterfaceInStream fails with `hr`, having packed nothing.
void failNextMarshal(HRESULT hr);

} // namespace com
