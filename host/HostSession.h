#pragma once

#include "emulator/PhoneEmulator.h"
#include "host/ControlModule.h"
#include "host/EmbeddedControl.h"
#include "host/EventSink.h"
#include "host/HostSite.h"
#include "host/ScriptDesktop.h"
#include "host/ViewDriver.h"
#include "platform/com/Apartment.h"

#include <memory>
#include <optional>
#include <string>

namespace host {

// Everything kivexp holds while it runs, on its user-interface thread: the apartment, the emulated
// phone, the desktop, the site, the loaded module and the control embedded through it with its event
// sink. The control goes first, the module after it.
class HostSession {
public:
    // Loads the module (registering it first when needed), creates the control by its ProgID and embeds
    // it. Throws std::runtime_error when any of that fails.
    // Where the phone's objects live: on the host's thread, or on a server thread of their own that the
    // host reaches through proxies, as a phone server's.
    enum class PhoneThread { host, own };

    HostSession(std::unique_ptr<ScriptDesktop> desktop, const std::filesystem::path& registryFile,
                const std::filesystem::path& moduleFile, PhoneThread phoneThread = PhoneThread::host);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // What a host does once the control is there: StartupEx with the phone, PhoneReady and PhoneLocked
    // TRUE, and Explore of `root`. False, with nothing explored, when StartupEx answers FALSE.
    bool start(const std::u16string& root);

    emulator::PhoneEmulator& phone() noexcept { return phone_; }
    com::IUnknown* phoneObject() const noexcept { return phoneObject_.get(); }
    ScriptDesktop& desktop() noexcept { return *desktop_; }
    EmbeddedControl& control() noexcept { return *control_; }
    const EventSink& events() const noexcept { return *sink_; }
    ViewDriver views() const { return ViewDriver(control_->window()); }
    bool registeredModule() const noexcept { return module_.registered(); }
    ControlModule& module() noexcept { return module_; }

private:
    com::Apartment apartment_;
    emulator::PhoneEmulator phone_;
    com::ComPtr<com::IUnknown> phoneObject_;
    std::unique_ptr<ScriptDesktop> desktop_;
    com::ComPtr<HostSite> site_;
    ControlModule module_;
    com::ComPtr<EventSink> sink_;
    std::optional<EmbeddedControl> control_;
};

} // namespace host
