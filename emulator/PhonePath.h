#pragma once

#include "FsError.h"

#include <string>
#include <string_view>
#include <vector>

namespace emulator {

// Paths as the phone sees them: names joined by "/", case-sensitive, no leading "/"; the empty path
// is the root. Leading and trailing separators are tolerated, because callers pass an entry's path
// below an empty root as "/name".
class PhonePath {
public:
    static constexpr std::size_t kMaxNameLength = 255;

    // Splits a path into its names. Empty names ("a//b"), "." and ".." and names holding NUL are
    // refused, so a path can never step out of the directory it names.
    static FsError split(std::u16string_view path, std::vector<std::u16string>& names);
    // What split() answers, without keeping the names.
    static FsError check(std::u16string_view path);
    // One name of a path: what split() refuses of it.
    static FsError checkName(std::u16string_view name);

    // The target of a symbolic link, resolved from the root: empty names and "." are skipped and
    // ".." steps up but never above the root, as inside a chroot.
    static FsError splitLinkTarget(std::u16string_view target, std::vector<std::u16string>& names);

    static std::u16string join(const std::vector<std::u16string>& names);

    // The path without its leading and trailing separators, for comparing paths as texts.
    static std::u16string_view trimmed(std::u16string_view path);
};

} // namespace emulator
