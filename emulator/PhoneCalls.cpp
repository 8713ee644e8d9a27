/*
 * Holds the fixed table of call names and answers lookups in it by binary search.
 */
#include "PhoneCalls.h"

#include <algorithm>
#include <array>

namespace emulator {
namespace {

// A new name goes in at its sorted place and the size goes up with it; too large a size leaves an
// empty name at the end, which fails the check below.
constexpr std::array<std::string_view, 33> kNames{
    "CopyTo", "CreateLink", "DeleteFile", "DeleteLink", "DeleteTree", "EnumDirectories", "EnumFiles",
    "EnumLinks", "GetAvailable", "GetExtendedFileInfo", "GetFileInfo", "GetFileSystemObject", "GetItemFile",
    "GetLinkTarget", "GetProgress", "IsDirectoryEmpty", "IsExtendedFileSystem", "MakeDirectory", "Next",
    "OpenFileStream", "PrepareProbe", "Probe", "PutItemFile", "ReadFile", "ReadStartupValueA",
    "ReadStartupValueB", "RemoveDirectory", "SendPhoneCommand", "SendRequest", "SetFileInfo", "SetProgress",
    "Stat", "WriteFile",
};
// The binary search would miss names in an unsorted table.
static_assert(std::is_sorted(kNames.begin(), kNames.end()));

} // namespace

std::span<const std::string_view> phoneCallNames() { return kNames; }

bool isPhoneCall(std::string_view name) { return std::binary_search(kNames.begin(), kNames.end(), name); }

} // namespace emulator
