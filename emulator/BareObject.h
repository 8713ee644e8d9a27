#pragma once

#include "platform/com/Implements.h"

namespace emulator {

// What a phone without utilities hands out for a utility id: an object with no interface but IUnknown.
class BareObject : public com::Implements<com::IUnknown> {
};

} // namespace emulator
