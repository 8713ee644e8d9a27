#pragma once

#include <optional>
#include <string>

namespace System::Io {

// PC paths are written the PC's way ("C:\dir\file", "\dir\file", "dir/file"); this maps them onto the host
// file system. "\" and "/" both separate. A path without a drive letter is a host path. Drive Z: is the
// host's root; other drives are host folders that the platform maps (tests map C: to a temporary folder).
// A drive nobody mapped has no host counterpart.
std::optional<std::string> hostPath(const std::u16string& pcPath);

// The process-wide drive table, as the operating system has one.
void mapDrive(char16_t letter, const std::string& hostFolder);
void unmapDrive(char16_t letter);

} // namespace System::Io
