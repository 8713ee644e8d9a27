#pragma once

#include "platform/com/GlobalMemory.h"
#include "platform/com/IUnknown.h"
#include "platform/com/Stream.h"

namespace com {

// Clipboard and drag-and-drop data: a format request names a clipboard format, an aspect, an index (for
// formats with one entry per file) and the storage media the receiver accepts; the answer is one medium.
using CLIPFORMAT = WORD;

inline constexpr DWORD TYMED_NULL = 0;
inline constexpr DWORD TYMED_HGLOBAL = 1;
inline constexpr DWORD TYMED_FILE = 2;
inline constexpr DWORD TYMED_ISTREAM = 4;

inline constexpr DWORD DVASPECT_CONTENT = 1;

inline constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
inline constexpr HRESULT DV_E_LINDEX = static_cast<HRESULT>(0x80040068u);
inline constexpr HRESULT DV_E_TYMED = static_cast<HRESULT>(0x80040069u);
// The data object's source has gone (its drag ended).
inline constexpr HRESULT OLE_E_NOTRUNNING = static_cast<HRESULT>(0x80040005u);

struct DVTARGETDEVICE; // no target devices here: always null

struct FORMATETC {
    CLIPFORMAT cfFormat = 0;
    DVTARGETDEVICE* ptd = nullptr;
    DWORD dwAspect = DVASPECT_CONTENT;
    LONG lindex = -1;
    DWORD tymed = TYMED_NULL;
};

// One answer. The receiver owns what it gets: it calls ReleaseStgMedium when done, which frees the global
// block or releases the stream unless pUnkForRelease is set (then only that is released).
struct STGMEDIUM {
    DWORD tymed = TYMED_NULL;
    union {
        HGLOBAL hGlobal;
        IStream* pstm;
    };
    IUnknown* pUnkForRelease = nullptr;

    STGMEDIUM() : hGlobal(nullptr) {}
};

void ReleaseStgMedium(STGMEDIUM* medium);

struct IDataObject : IUnknown {
    static constexpr IID iid{0x0000010E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

    // Fills `medium` (owned by the caller afterwards) for the request.
    [[nodiscard]] virtual HRESULT GetData(const FORMATETC* request, STGMEDIUM* medium) = 0;
    // S_OK when GetData would answer the request (format, aspect and a shared medium type), else the
    // DV_E_ code GetData would fail with. Nothing is rendered.
    [[nodiscard]] virtual HRESULT QueryGetData(const FORMATETC* request) = 0;

protected:
    ~IDataObject() = default;
};

} // namespace com
