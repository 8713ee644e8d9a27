#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/HResult.h"
#include "platform/com/ModuleUsage.h"
#include "platform/com/Registry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace control {

class ObjectFactory;

// The module object: its class factories, the count of its objects and locks, and the registry and
// module file that registration writes. One per loaded module.
class CKIVExpCtrlApp {
public:
    // The steps of registration, in their order; a test can make one fail.
    enum class RegistrationStep { typeLibrary, controlClass, pageClass };

    static CKIVExpCtrlApp& theApp();

    CKIVExpCtrlApp();
    ~CKIVExpCtrlApp();
    CKIVExpCtrlApp(const CKIVExpCtrlApp&) = delete;
    CKIVExpCtrlApp& operator=(const CKIVExpCtrlApp&) = delete;

    // Start-up and shut-down of the module: nothing of its own to do.
    bool InitInstance() { return true; }
    int ExitInstance() { return 0; }

    com::ModuleUsage& usage() noexcept { return usage_; }

    // The host's registry and the file that InprocServer32 names. Without a registry, registration fails
    // at its first step.
    void setRegistry(com::Registry* registry) noexcept { registry_ = registry; }
    com::Registry* registry() const noexcept { return registry_; }
    // A registry kept in a file instead: registration reads it, and writes it back after its steps.
    void setRegistryFile(std::filesystem::path file) { registryFile_ = std::move(file); }
    const std::filesystem::path& registryFile() const noexcept { return registryFile_; }
    void setModuleFile(std::u16string file) { moduleFile_ = std::move(file); }
    const std::u16string& moduleFile() const noexcept { return moduleFile_; }

    void failRegistrationStep(std::optional<RegistrationStep> step) noexcept { failingStep_ = step; }
    bool stepFails(RegistrationStep step) const noexcept { return failingStep_ == step; }

    // In registration order: the control's, then the page's.
    const std::vector<com::ComPtr<ObjectFactory>>& factories() const noexcept { return factories_; }

private:
    com::ModuleUsage usage_;
    com::Registry* registry_ = nullptr;
    std::filesystem::path registryFile_;
    std::u16string moduleFile_;
    std::optional<RegistrationStep> failingStep_;
    std::vector<com::ComPtr<ObjectFactory>> factories_;
};

} // namespace control
