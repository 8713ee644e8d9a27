#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace shell {

// The modification time of the PC file at `pcPath` (a link's is that of what it leads to), in seconds since
// 1970 UTC; nothing when there is no such file or its drive is not mapped.
std::optional<std::int64_t> modificationTimeOf(const std::u16string& pcPath);
// Gives the PC file at `pcPath` (what a link leads to) the modification time `seconds`; false when there
// is no such file or the PC refused.
bool setModificationTimeOf(const std::u16string& pcPath, std::int64_t seconds);
// Its size in bytes, the same way.
std::optional<std::uint64_t> fileSizeOf(const std::u16string& pcPath);

} // namespace shell
