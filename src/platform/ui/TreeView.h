#pragma once

#include "platform/ui/CommonNotify.h"
#include "platform/win/Notify.h"

#include <cstdint>

namespace ui {

using win::LPARAM;
using win::POINT;
using win::UINT;
using win::WORD;

// A tree item. Opaque: its value is only a key, and a deleted item's value is never handed out again.
struct TreeItemHandle;
using HTREEITEM = TreeItemHandle*;

// Insertion places: the top level, and the first, last and sorted position among the siblings.
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFD));

inline constexpr UINT TVE_COLLAPSE = 0x0001;
inline constexpr UINT TVE_EXPAND = 0x0002;
inline constexpr UINT TVE_TOGGLE = 0x0003;

inline constexpr UINT TVIS_SELECTED = 0x0002;
inline constexpr UINT TVIS_DROPHILITED = 0x0008;
inline constexpr UINT TVIS_EXPANDED = 0x0020;

inline constexpr UINT TVIF_PARAM = 0x0004;
inline constexpr UINT TVIF_STATE = 0x0008;
inline constexpr UINT TVIF_HANDLE = 0x0010;

// Hit-test results.
inline constexpr UINT TVHT_NOWHERE = 0x0001;
inline constexpr UINT TVHT_ONITEMICON = 0x0002;
inline constexpr UINT TVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
inline constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
inline constexpr UINT TVHT_ABOVE = 0x0100;
inline constexpr UINT TVHT_BELOW = 0x0200;
inline constexpr UINT TVHT_TORIGHT = 0x0400;
inline constexpr UINT TVHT_TOLEFT = 0x0800;

// What caused a selection change.
inline constexpr UINT TVC_UNKNOWN = 0x0000;
inline constexpr UINT TVC_BYMOUSE = 0x0001;
inline constexpr UINT TVC_BYKEYBOARD = 0x0002;

inline constexpr int TVSIL_NORMAL = 0;

inline constexpr UINT TVN_FIRST = 0U - 400U;
inline constexpr UINT TVN_KEYDOWN = TVN_FIRST - 12;
inline constexpr UINT TVN_SELCHANGED = TVN_FIRST - 51;

// An item as a notification describes it: its handle, state bits and data.
struct TVITEM {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    LPARAM lParam = 0;
};

// TVN_SELCHANGED: the items that lost and gained the selection (a null hItem for none).
struct NMTREEVIEW {
    win::NMHDR hdr;
    UINT action = TVC_UNKNOWN;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};

// TVN_KEYDOWN.
struct NMTVKEYDOWN {
    win::NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};

} // namespace ui
