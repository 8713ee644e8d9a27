#pragma once

#include <optional>
#include <string>

namespace System::Io {

// PC paths are written the PC's way ("C:\dir\file", "\dir\file", "dir/file"); this maps them onto the host
// file system. "\" and "/" both separate. A path without a drive letter is a host path and is left as the
// host reads it. Drive Z: is the host's root; other drives are host folders that the platform maps (tests
// map C: to a temporary folder). A drive nobody mapped has no host counterpart. On a drive, "." and ".."
// are resolved by their text, as the PC does, and ".." never climbs above the drive's root: no PC path on
// a drive names anything outside the folder the drive is mapped to. A path that ends with a separator, "."
// or ".." names a folder, and its host path ends with "/".
std::optional<std::string> hostPath(const std::u16string& pcPath);

// The process-wide drive table, as the operating system has one.
void mapDrive(char16_t letter, const std::string& hostFolder);
void unmapDrive(char16_t letter);

} // namespace System::Io
