#pragma once

#include "platform/com/IUnknown.h"
#include "platform/com/Stream.h"
#include "platform/com/Variant.h"

namespace com {

// The class a saved object is loaded into.
struct IPersist : IUnknown {
    static constexpr IID iid{0x0000010C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

    [[nodiscard]] virtual HRESULT GetClassID(CLSID* clsid) = 0;

protected:
    ~IPersist() = default;
};

// An object saved to and loaded from a stream. Load answers STG_E_READFAULT for data it cannot read
// and keeps its state then.
struct IPersistStreamInit : IPersist {
    static constexpr IID iid{0x7FD52380, 0x4E07, 0x101B, {0xAE, 0x2D, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
    using Base = IPersist;

    // S_OK when changed since the last save, S_FALSE otherwise.
    [[nodiscard]] virtual HRESULT IsDirty() = 0;
    [[nodiscard]] virtual HRESULT Load(IStream* stream) = 0;
    [[nodiscard]] virtual HRESULT Save(IStream* stream, BOOL clearDirty) = 0;
    [[nodiscard]] virtual HRESULT GetSizeMax(ULARGE_INTEGER* size) = 0;
    [[nodiscard]] virtual HRESULT InitNew() = 0;

protected:
    ~IPersistStreamInit() = default;
};

// Named values a container keeps for an object (the text form of a saved control).
struct IPropertyBag : IUnknown {
    static constexpr IID iid{0x55272A00, 0x42CB, 0x11CE, {0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};

    // `value`'s type on the way in is the type wanted (VT_EMPTY: the bag's own); E_INVALIDARG for a
    // name the bag does not hold. `errorLog` may be null.
    [[nodiscard]] virtual HRESULT Read(const char16_t* name, VARIANT* value, IUnknown* errorLog) = 0;
    [[nodiscard]] virtual HRESULT Write(const char16_t* name, VARIANT* value) = 0;

protected:
    ~IPropertyBag() = default;
};

// An object saved to and loaded from a property bag.
struct IPersistPropertyBag : IPersist {
    static constexpr IID iid{0x37D84F60, 0x42CB, 0x11CE, {0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
    using Base = IPersist;

    [[nodiscard]] virtual HRESULT InitNew() = 0;
    // `errorLog` may be null.
    [[nodiscard]] virtual HRESULT Load(IPropertyBag* bag, IUnknown* errorLog) = 0;
    [[nodiscard]] virtual HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAllProperties) = 0;

protected:
    ~IPersistPropertyBag() = default;
};

} // namespace com
