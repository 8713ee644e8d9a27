/*
 * Picks the registry file from environment variables, the first usable one winning; it only builds
 * the path and neither checks nor creates the file.
 */
#include "host/core/RegistryLocation.h"

#include <cstdlib>
#include <stdexcept>

namespace host {

std::filesystem::path defaultRegistryFile()
{
    // An empty variable counts as unset; otherwise an empty HOME would give the relative path
    // .config/kivexp/registry.
    const auto variable = [](const char* name) -> const char* {
        const char* value = std::getenv(name);
        return value && *value ? value : nullptr;
    };
    if (const char* file = variable("KIV_REGISTRY_FILE"))
        return file;
    if (const char* config = variable("XDG_CONFIG_HOME"))
        return std::filesystem::path(config) / "kivexp" / "registry";
    if (const char* home = variable("HOME"))
        return std::filesystem::path(home) / ".config" / "kivexp" / "registry";
    throw std::runtime_error("no registry file: set HOME, XDG_CONFIG_HOME or KIV_REGISTRY_FILE, or use --registry");
}

} // namespace host
