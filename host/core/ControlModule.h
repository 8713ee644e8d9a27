#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/IDispatch.h"

#include <filesystem>
#include <string>

namespace host {

// The control's module as a host reaches it: registered into the host's registry file on first run (and
// again when the registry names another module file), then found from the ProgID through the registry
// (ProgID -> CLSID -> InprocServer32), loaded, and asked for its class factory. The module stays loaded
// while the object lives; the destructor unloads it when the module says it may.
class ControlModule {
public:
    // Throws std::runtime_error, with what went wrong, when the module cannot be registered or loaded.
    ControlModule(std::filesystem::path registryFile, const std::filesystem::path& moduleFile);
    ~ControlModule();
    ControlModule(const ControlModule&) = delete;
    ControlModule& operator=(const ControlModule&) = delete;

    static constexpr const char16_t* kProgId = u"KIVEXPCTRL.KIVExpCtrl.1";

    // A new control through the class factory; throws std::runtime_error on failure.
    com::ComPtr<com::IDispatch> createControl();
    // A new object of another class of the module (the property page), as `iid`; throws
    // std::runtime_error on failure.
    com::ComPtr<com::IUnknown> createObject(const com::CLSID& clsid, const com::IID& iid);
    // Whether this run registered the module.
    bool registered() const noexcept { return registered_; }

private:
    using GetClassObject = com::HRESULT (*)(const com::CLSID&, const com::IID&, void**);

    // The module file the registry gives for the ProgID, or empty.
    std::filesystem::path registeredModule() const;
    void registerModule(const std::filesystem::path& moduleFile);

    std::filesystem::path registryFile_;
    com::CLSID clsid_{};
    void* handle_ = nullptr;
    GetClassObject getClassObject_ = nullptr;
    bool registered_ = false;
};

} // namespace host
