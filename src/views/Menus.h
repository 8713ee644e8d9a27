#pragma once

#include "platform/ui/Menu.h"

namespace views {

// Commands of the views' menus.
namespace menuCommands {
inline constexpr ui::UINT kOpen = 32768;
inline constexpr ui::UINT kViewLargeIcons = 32769;
inline constexpr ui::UINT kViewSmallIcons = 32770;
inline constexpr ui::UINT kViewList = 32771;
inline constexpr ui::UINT kViewDetails = 32772;
inline constexpr ui::UINT kProperties = 32773;
inline constexpr ui::UINT kCopyFromPhone = 32774;
inline constexpr ui::UINT kDelete = 32775;
inline constexpr ui::UINT kNewFile = 32776;
inline constexpr ui::UINT kNewDirectory = 32777;
inline constexpr ui::UINT kNewLink = 32778;
inline constexpr ui::UINT kCopyItemFileToPc = 32783;
inline constexpr ui::UINT kCopyItemFileFromPc = 32784;
} // namespace menuCommands

// Menu resources by id; each holds one popup, the context menu of its view.
inline constexpr ui::UINT kListMenuResource = 205;
inline constexpr ui::UINT kTreeMenuResource = 206;
// The "&New" submenu's place in the list's popup.
inline constexpr ui::UINT kListNewPopupPosition = 2;

// The menu resource, or an empty menu for an id that names none.
ui::Menu loadMenu(ui::UINT resourceId);

} // namespace views
