#pragma once

#include "platform/com/DataObject.h"

namespace com {

using DROPEFFECT = DWORD;
inline constexpr DROPEFFECT DROPEFFECT_NONE = 0;
inline constexpr DROPEFFECT DROPEFFECT_COPY = 1;
inline constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
inline constexpr DROPEFFECT DROPEFFECT_LINK = 4;

// The key state of drag-and-drop callbacks.
inline constexpr DWORD MK_LBUTTON = 0x0001;
inline constexpr DWORD MK_RBUTTON = 0x0002;
inline constexpr DWORD MK_SHIFT = 0x0004;
inline constexpr DWORD MK_CONTROL = 0x0008;

struct POINTL {
    LONG x = 0;
    LONG y = 0;
};

// A window's side of drag and drop. Points are in the target window's client coordinates (there is no
// screen here). `effect` comes in as the effects the source allows and goes out as the one chosen.
struct IDropTarget : IUnknown {
    static constexpr IID iid{0x00000122, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

    [[nodiscard]] virtual HRESULT DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) = 0;
    [[nodiscard]] virtual HRESULT DragOver(DWORD keyState, POINTL point, DWORD* effect) = 0;
    [[nodiscard]] virtual HRESULT DragLeave() = 0;
    [[nodiscard]] virtual HRESULT Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) = 0;

protected:
    ~IDropTarget() = default;
};

} // namespace com
