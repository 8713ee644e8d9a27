#pragma once

#include "platform/com/IUnknown.h"

namespace com {

// The declaration of an object whose every method may be called from any thread, also at the same time:
// it belongs to no apartment, so marshalling hands it to another thread as it is, never through a proxy.
// The interface has no methods of its own; an object declares itself by answering QueryInterface for it.
struct IFreeThreaded : IUnknown {
    static constexpr IID iid{0x2C44E9C0, 0x9948, 0x4B1E, {0xAB, 0x99, 0xED, 0xE2, 0xE4, 0x01, 0x0A, 0x58}};

protected:
    ~IFreeThreaded() = default;
};

// Whether `object` declares itself free-threaded; false for null.
[[nodiscard]] bool isFreeThreaded(IUnknown* object);

} // namespace com
