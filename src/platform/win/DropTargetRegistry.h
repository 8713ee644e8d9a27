#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/DropTarget.h"
#include "platform/win/Types.h"

namespace win {

// Registers `target` (counted) as the drop target of `window`: S_OK; DRAGDROP_E_ALREADYREGISTERED when
// the window has one; E_INVALIDARG for a null window or target. Thread-safe.
[[nodiscard]] com::HRESULT RegisterDragDrop(HWND window, com::IDropTarget* target);
// Releases the window's target: S_OK, or DRAGDROP_E_NOTREGISTERED.
com::HRESULT RevokeDragDrop(HWND window);
// The registered target of the window, or null.
[[nodiscard]] com::ComPtr<com::IDropTarget> registeredDropTarget(HWND window);

inline constexpr com::HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<com::HRESULT>(0x80040100u);
inline constexpr com::HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<com::HRESULT>(0x80040101u);

} // namespace win
