#pragma once

#include "PhoneCore.h"

#include "platform/com/ComPtr.h"

#include <memory>
#include <thread>

namespace emulator {

class PhoneServerThread;

// An emulated phone in process: what a test or the host builds, configures and hands to the control.
// The phone object and everything obtained from it share this phone's state and stay usable after the
// emulator itself is gone.
class PhoneEmulator {
public:
    PhoneEmulator();

    // Fills both file systems with the built-in demo content; they must be empty.
    void loadDemoImage();

    // Keeps a file system in a host folder: it is loaded from there (it must be empty before) and every
    // change is written back. Answers what the load left out; throws std::runtime_error when the folder
    // cannot be mounted.
    std::vector<std::string> mount(const std::filesystem::path& folder, FileSystemSlot slot = FileSystemSlot::Primary)
    {
        return core_->mount(slot, folder);
    }

    // The object a host hands to the control: IPhoneDevice and IPhoneDiagChannel. On a server thread,
    // a proxy for the calling thread, which must be in an apartment.
    com::ComPtr<com::IUnknown> phoneObject() const;

    // Puts the phone on a server thread of its own, as a phone server's objects live in its server:
    // phone objects made from now on are called only on that thread, through proxies. Call it before the
    // first phoneObject(). The thread ends with the last copy of this emulator; proxies then answer
    // RPC_E_DISCONNECTED.
    void runOnServerThread();
    // The server thread's identifier; a default one without a server thread.
    std::thread::id serverThreadId() const;

    PhoneFileSystemModel& fileSystem(FileSystemSlot slot = FileSystemSlot::Primary) { return core_->model(slot); }
    PhoneOptions options() const { return core_->options(); }
    void setOptions(const PhoneOptions& options) { core_->setOptions(options); }

    CallLog& callLog() { return core_->log(); }
    FaultInjector& faults() { return core_->faults(); }
    PhoneClock& clock() { return core_->clock(); }

    bool isOffline() const { return core_->offline(); }
    // The phone goes for good, as when its cable is pulled: every call from now on, and every call under
    // way, answers RPC_E_DISCONNECTED (0x80010108). Callable from any thread, also from the call log's
    // observer.
    void disconnect() { core_->connection().disconnect(); }
    bool isConnected() const { return core_->connection().connected(); }
    unsigned resetCount() const { return core_->resetCount(); }
    std::vector<DiagPacket> diagPackets() const { return core_->diagPackets(); }
    void clearDiagPackets() { core_->clearDiagPackets(); }

private:
    std::shared_ptr<PhoneCore> core_;
    std::shared_ptr<PhoneServerThread> server_;
};

} // namespace emulator
