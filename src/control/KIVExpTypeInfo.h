#pragma once

#include "control/TypeLibrary.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ITypeInfo.h"

namespace control {

// The type information of one of the library's dispatch interfaces (properties as variables, methods
// as functions), or of its coclass, whose two implemented interfaces are the dispatch interface (the
// default) and the event interface (the default source). Made from the library's data, so that what a
// late-binding host reads is what the module registers.
[[nodiscard]] com::ComPtr<com::ITypeInfo> interfaceTypeInfo(const TypeLibrary& library,
                                                            const TypeLibInterface& interface);
[[nodiscard]] com::ComPtr<com::ITypeInfo> coclassTypeInfo(const TypeLibrary& library);

} // namespace control
