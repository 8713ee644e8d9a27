#pragma once

#include "host/ScriptDesktop.h"
#include "host/core/ViewDriver.h"
#include "host/core/ControlHost.h"

#include <memory>
#include <string>

namespace host {

// Everything kivexp holds while it runs: its script or terminal desktop, and the control hosted on it.
class HostSession {
public:
    // Loads the module (registering it first when needed), creates the control by its ProgID and embeds
    // it. Throws std::runtime_error when any of that fails.
    using PhoneThread = ControlHost::PhoneThread;

    HostSession(std::unique_ptr<ScriptDesktop> desktop, const std::filesystem::path& registryFile,
                const std::filesystem::path& moduleFile, PhoneThread phoneThread = PhoneThread::host)
        : desktop_(std::move(desktop)), host_(*desktop_, registryFile, moduleFile, phoneThread)
    {
    }

    // See ControlHost::start.
    bool start(const std::u16string& root) { return host_.start(root); }

    emulator::PhoneEmulator& phone() noexcept { return host_.phone(); }
    com::IUnknown* phoneObject() const noexcept { return host_.phoneObject(); }
    ScriptDesktop& desktop() noexcept { return *desktop_; }
    EmbeddedControl& control() noexcept { return host_.control(); }
    const EventSink& events() const noexcept { return host_.events(); }
    ViewDriver views() const { return ViewDriver(host_.control().window()); }
    bool registeredModule() const noexcept { return host_.registeredModule(); }
    ControlModule& module() noexcept { return host_.module(); }

private:
    std::unique_ptr<ScriptDesktop> desktop_;
    ControlHost host_;
};

} // namespace host
