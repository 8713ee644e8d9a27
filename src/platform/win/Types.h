#pragma once

#include "platform/com/Types.h"

#include <cstdint>

namespace win {

using com::BOOL;
using com::BYTE;
using com::DWORD;
using com::LARGE_INTEGER;
using com::LONG;
using com::UINT;
using com::WORD;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

// Message parameters and results are pointer-sized.
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;

// Handles are opaque: the tags are never defined, a handle's value is only a key into this layer's tables,
// and a value is never reused, so a stale handle is recognised as stale.
struct WindowHandle;
struct ObjectHandle;
struct CursorHandle;
struct InstanceHandle;
using HWND = WindowHandle*;
using HANDLE = ObjectHandle*;
using HCURSOR = CursorHandle*;
using HINSTANCE = InstanceHandle*;

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0; // GetTickCount() when the message was queued
    POINT pt;       // always the origin: there is no pointer position here
};

} // namespace win
