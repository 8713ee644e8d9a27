/*
 * Brings the control up and takes it down in a fixed order: the phone object, site, module and
 * sink exist before the control is embedded, and start then hands it the phone and a first
 * directory to explore.
 */
#include "host/core/ControlHost.h"

#include "platform/win/Message.h"

namespace host {

namespace {

com::ComPtr<com::IUnknown> makePhoneObject(emulator::PhoneEmulator& phone, ControlHost::PhoneThread thread)
{
    if (thread == ControlHost::PhoneThread::own)
        phone.runOnServerThread();
    return phone.phoneObject();
}

} // namespace

ControlHost::ControlHost(desktop::Desktop& desktop, const std::filesystem::path& registryFile,
                         const std::filesystem::path& moduleFile, PhoneThread phoneThread)
    : phoneObject_(makePhoneObject(phone_, phoneThread)), site_(com::make<HostSite>(desktop)),
      module_(registryFile, moduleFile), sink_(com::make<EventSink>())
{
    control_.emplace(module_.createControl(), *site_, *sink_);
}

ControlHost::~ControlHost()
{
    // Done by hand because member destruction begins only after this body, too late for the pump
    // below.
    control_.reset();
    // What the control posted on its way out goes before the module does.
    win::pumpPending();
}

bool ControlHost::start(const std::u16string& root)
{
    const com::Variant phone(phoneObject_.get());
    const MemberResult started = control_->call(u"StartupEx", std::span<const com::Variant>(&phone, 1));
    // A call that succeeds but returns anything other than a true VT_BOOL counts as a refusal too.
    if (com::FAILED(started.hr) || started.value.vt() != com::VT_BOOL || !started.value.asBool())
        return false;
    (void)control_->put(u"PhoneReady", com::Variant(true));
    (void)control_->put(u"PhoneLocked", com::Variant(true));
    const com::Variant directory{std::u16string_view(root)};
    (void)control_->call(u"Explore", std::span<const com::Variant>(&directory, 1));
    win::pumpPending();
    return true;
}

} // namespace host
