#pragma once

#include <cstddef>
#include <filesystem>

namespace bench {

// Every entry below the folder, read with readdir and an lstat-like fstatat each, folders opened
// relative to their parents: what a plain program pays to know a host folder. Answers the entries.
std::size_t walkFolder(const std::filesystem::path& folder);

} // namespace bench
