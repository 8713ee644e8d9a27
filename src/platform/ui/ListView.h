#pragma once

#include "platform/ui/CommonNotify.h"
#include "platform/win/Notify.h"

#include <cstdint>

namespace ui {

using win::DWORD;
using win::LPARAM;
using win::POINT;
using win::UINT;
using win::WORD;

// The four views, by their style values.
inline constexpr UINT LVS_ICON = 0x0000;
inline constexpr UINT LVS_REPORT = 0x0001;
inline constexpr UINT LVS_SMALLICON = 0x0002;
inline constexpr UINT LVS_LIST = 0x0003;
inline constexpr UINT LVS_TYPEMASK = 0x0003;

inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;

inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVIS_CUT = 0x0004;
inline constexpr UINT LVIS_DROPHILITED = 0x0008;
inline constexpr UINT LVIS_STATEMASK = LVIS_FOCUSED | LVIS_SELECTED | LVIS_CUT | LVIS_DROPHILITED;

inline constexpr UINT LVIF_STATE = 0x0008;

// GetNextItem: the states a row must have (LVNI_ALL: any row).
inline constexpr UINT LVNI_ALL = 0x0000;
inline constexpr UINT LVNI_FOCUSED = 0x0001;
inline constexpr UINT LVNI_SELECTED = 0x0002;
inline constexpr UINT LVNI_CUT = 0x0004;
inline constexpr UINT LVNI_DROPHILITED = 0x0008;

// Hit-test results.
inline constexpr UINT LVHT_NOWHERE = 0x0001;
inline constexpr UINT LVHT_ONITEMICON = 0x0002;
inline constexpr UINT LVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
inline constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;

// Modifier keys of an activation.
inline constexpr UINT LVKF_ALT = 0x0001;
inline constexpr UINT LVKF_CONTROL = 0x0002;
inline constexpr UINT LVKF_SHIFT = 0x0004;

// Hit-test results of the details view's header.
inline constexpr UINT HHT_NOWHERE = 0x0001;
inline constexpr UINT HHT_ONHEADER = 0x0002;
inline constexpr UINT HHT_ONDIVIDER = 0x0004;

inline constexpr UINT LVM_FIRST = 0x1000;
// Scrolls by wParam pixels sideways and lParam pixels down (both signed): the list view rounds wParam up
// to whole columns of items, and lines of rows and icons are scrolled whole, to the nearest line.
inline constexpr UINT LVM_SCROLL = LVM_FIRST + 20;

inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;

inline constexpr UINT LVN_FIRST = 0U - 100U;
inline constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
inline constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8;
inline constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55;

// The sort callback: negative when the row with data1 goes first, positive when second, 0 when equal.
using PFNLVCOMPARE = int (*)(LPARAM data1, LPARAM data2, LPARAM sortParam);
// Offered beside a sort callback: one row's key, as the callback orders them. Rows whose keys are smaller
// go first; rows with equal keys are as KeyTies says.
using PFNLVSORTKEY = std::uint64_t (*)(LPARAM data, LPARAM sortParam);

// What equal sort keys mean: the rows are equal, or the callback decides between them (the key is then
// only the first part of the order, such as a name's first letters).
enum class KeyTies { equalRows, askTheCallback };

// LVN_ITEMCHANGED (one row, or iItem -1 for a change of all rows) and LVN_COLUMNCLICK (iItem -1 and the
// column in iSubItem).
struct NMLISTVIEW {
    win::NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
};

// NM_DBLCLK and NM_RCLICK: the row under the pointer or -1, the column there in the details view.
struct NMITEMACTIVATE {
    win::NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
    UINT uKeyFlags = 0;
};

// LVN_KEYDOWN.
struct NMLVKEYDOWN {
    win::NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};

} // namespace ui
