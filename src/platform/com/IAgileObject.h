#pragma once

#include "platform/com/IUnknown.h"

namespace com {

// The mark of an object that may be called from any thread at the same time: marshalling hands it to
// another apartment as it is, with no proxy. An object says so by answering this interface, which has no
// methods of its own; list it among the interfaces of com::Implements:
//
//     class TransferStream : public com::Implements<com::IStream, com::IAgileObject> { ... };
//
// Only an object whose every method is safe on any thread, at the same time as the others, may answer it.
// Everything else is called on its own apartment's thread through a proxy.
struct IAgileObject : IUnknown {
    static constexpr IID iid{0x94EA2B94, 0xE9CC, 0x49E0, {0xC0, 0xFF, 0xEE, 0x64, 0xCA, 0x8F, 0x5B, 0x90}};

protected:
    ~IAgileObject() = default;
};

// Whether `object` answers IAgileObject.
[[nodiscard]] bool isAgile(IUnknown* object) noexcept;

} // namespace com
