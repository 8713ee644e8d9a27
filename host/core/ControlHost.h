#pragma once

#include "emulator/PhoneEmulator.h"
#include "host/core/ControlModule.h"
#include "host/core/EmbeddedControl.h"
#include "host/core/EventSink.h"
#include "host/core/HostSite.h"
#include "platform/com/Apartment.h"

#include <filesystem>
#include <optional>
#include <string>

namespace desktop {
class Desktop;
}

namespace host {

// What any host of the control holds while it runs, on its user-interface thread: the apartment, the
// emulated phone, the site that hands the control the host's desktop, the loaded module and the control
// embedded through it with its event sink. The control goes first, the module after it. The desktop is the
// host's and must outlive this.
class ControlHost {
public:
    // Where the phone's objects live: on the host's thread, or on a server thread of their own that the
    // host reaches through proxies, as a phone server's.
    enum class PhoneThread { host, own };

    // Loads the module (registering it first when needed), creates the control by its ProgID and embeds
    // it. Throws std::runtime_error when any of that fails.
    ControlHost(desktop::Desktop& desktop, const std::filesystem::path& registryFile,
                const std::filesystem::path& moduleFile, PhoneThread phoneThread = PhoneThread::host);
    ~ControlHost();
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    // What a host does once the control is there: StartupEx with the phone, PhoneReady and PhoneLocked
    // TRUE, and Explore of `root`. False, with nothing explored, when StartupEx answers FALSE.
    bool start(const std::u16string& root);

    emulator::PhoneEmulator& phone() noexcept { return phone_; }
    com::IUnknown* phoneObject() const noexcept { return phoneObject_.get(); }
    EmbeddedControl& control() noexcept { return *control_; }
    const EmbeddedControl& control() const noexcept { return *control_; }
    const EventSink& events() const noexcept { return *sink_; }
    HostSite& site() noexcept { return *site_; }
    bool registeredModule() const noexcept { return module_.registered(); }
    ControlModule& module() noexcept { return module_; }

private:
    com::Apartment apartment_;
    emulator::PhoneEmulator phone_;
    com::ComPtr<com::IUnknown> phoneObject_;
    com::ComPtr<HostSite> site_;
    ControlModule module_;
    com::ComPtr<EventSink> sink_;
    std::optional<EmbeddedControl> control_;
};

} // namespace host
