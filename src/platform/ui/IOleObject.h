#pragma once

#include "platform/com/IUnknown.h"
#include "platform/ui/Geometry.h"
#include "platform/win/Types.h"

namespace ui {

struct ClientSite;

inline constexpr com::LONG OLEIVERB_PRIMARY = 0;
inline constexpr com::LONG OLEIVERB_PROPERTIES = -7;

// Menu flags and attributes of a verb.
inline constexpr com::DWORD MF_STRING = 0x0000;
inline constexpr com::DWORD OLEVERBATTRIB_ONCONTAINERMENU = 0x0002;

// One verb an object offers; the name is allocated with CoTaskMemAlloc and freed by the receiver.
struct OLEVERB {
    com::LONG lVerb = 0;
    char16_t* lpszVerbName = nullptr;
    com::DWORD fuFlags = 0;
    com::DWORD grfAttribs = 0;
};

// The verbs of an object, one after the other.
struct IEnumOLEVERB : com::IUnknown {
    static constexpr com::IID iid{0x00000104, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

    // S_OK when all `count` verbs were delivered, S_FALSE when fewer were left.
    [[nodiscard]] virtual com::HRESULT Next(com::ULONG count, OLEVERB* verbs, com::ULONG* fetched) = 0;
    [[nodiscard]] virtual com::HRESULT Skip(com::ULONG count) = 0;
    [[nodiscard]] virtual com::HRESULT Reset() = 0;
    [[nodiscard]] virtual com::HRESULT Clone(IEnumOLEVERB** clone) = 0;

protected:
    ~IEnumOLEVERB() = default;
};

// The embedded object as a container sees it, in the PC's slot order. Only what a container of our
// controls uses has its parameters; the other slots keep their places and answer E_NOTIMPL. The client
// site is the one IOleEmbedding takes.
struct IOleObject : com::IUnknown {
    static constexpr com::IID iid{0x00000112, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

    [[nodiscard]] virtual com::HRESULT SetClientSite(ClientSite* site) = 0;
    [[nodiscard]] virtual com::HRESULT GetClientSite(ClientSite** site) = 0;
    [[nodiscard]] virtual com::HRESULT SetHostNames() = 0;
    [[nodiscard]] virtual com::HRESULT Close() = 0;
    [[nodiscard]] virtual com::HRESULT SetMoniker() = 0;
    [[nodiscard]] virtual com::HRESULT GetMoniker() = 0;
    [[nodiscard]] virtual com::HRESULT InitFromData() = 0;
    [[nodiscard]] virtual com::HRESULT GetClipboardData() = 0;
    // `message`, `index` and `position` are what the PC passes; our controls look at `verb` and `parent`.
    [[nodiscard]] virtual com::HRESULT DoVerb(com::LONG verb, const void* message, ClientSite* activeSite,
                                              com::LONG index, win::HWND parent, const RECT* position) = 0;
    [[nodiscard]] virtual com::HRESULT EnumVerbs(IEnumOLEVERB** verbs) = 0;
    [[nodiscard]] virtual com::HRESULT Update() = 0;
    [[nodiscard]] virtual com::HRESULT IsUpToDate() = 0;
    [[nodiscard]] virtual com::HRESULT GetUserClassID(com::CLSID* clsid) = 0;
    [[nodiscard]] virtual com::HRESULT GetUserType() = 0;
    [[nodiscard]] virtual com::HRESULT SetExtent() = 0;
    [[nodiscard]] virtual com::HRESULT GetExtent() = 0;
    [[nodiscard]] virtual com::HRESULT Advise() = 0;
    [[nodiscard]] virtual com::HRESULT Unadvise() = 0;
    [[nodiscard]] virtual com::HRESULT EnumAdvise() = 0;
    [[nodiscard]] virtual com::HRESULT GetMiscStatus() = 0;
    [[nodiscard]] virtual com::HRESULT SetColorScheme() = 0;

protected:
    ~IOleObject() = default;
};

// A counted array of class identifiers, allocated with CoTaskMemAlloc and freed by the receiver.
struct CAUUID {
    com::ULONG cElems = 0;
    com::GUID* pElems = nullptr;
};

// The property pages of an object, by their class identifiers.
struct ISpecifyPropertyPages : com::IUnknown {
    static constexpr com::IID iid{0xB196B28B, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

    [[nodiscard]] virtual com::HRESULT GetPages(CAUUID* pages) = 0;

protected:
    ~ISpecifyPropertyPages() = default;
};

} // namespace ui
