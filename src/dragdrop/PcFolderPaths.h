#pragma once

#include <string>
#include <string_view>

namespace dragdrop {

// Whether the PC path names a folder (also one reached through a link).
bool isPcFolder(const std::u16string& path);

// "C:\dir" and "entry" give "C:\dir\entry"; a drive root keeps its one separator.
std::u16string joinPcPath(const std::u16string& folder, std::u16string_view entry);

} // namespace dragdrop
