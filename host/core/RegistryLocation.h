#pragma once

#include <filesystem>

namespace host {

// Where kivexp keeps its registry when no flag names one: the file KIV_REGISTRY_FILE names, else
// kivexp/registry in the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config). Throws
// std::runtime_error when none of these is set.
std::filesystem::path defaultRegistryFile();

} // namespace host
