#pragma once

#include "CallLog.h"
#include "FaultInjector.h"
#include "HostFolderMount.h"
#include "PhoneFileSystemModel.h"
#include "PhoneOptions.h"
#include "SyncResponder.h"
#include "TransferProgress.h"

#include "platform/com/Bstr.h"
#include "platform/com/HResult.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace emulator {

// The primary file system (object 14, utility 18) and the alternate one (object 20, utility 19).
enum class FileSystemSlot { Primary = 0, Alternate = 1 };

// The state of one emulated phone that all its COM objects share: options, file systems, transfer
// progress, the offline switch, the diagnostic responder, the call log and the fault rules. The COM
// objects hold it by shared ownership, so a reference the control keeps stays valid after the test's
// emulator has gone. Thread-safe.
class PhoneCore {
public:
    explicit PhoneCore(std::shared_ptr<PhoneClock> clock);

    PhoneOptions options() const;
    void setOptions(const PhoneOptions& options);
    FileSystemOptions fileSystemOptions(FileSystemSlot slot) const;

    PhoneFileSystemModel& model(FileSystemSlot slot) { return *models_[index(slot)]; }
    // Keeps the file system in a host folder from now on; answers what the load left out.
    std::vector<std::string> mount(FileSystemSlot slot, const std::filesystem::path& folder);
    TransferProgress& progress(FileSystemSlot slot) { return progress_[index(slot)]; }
    CallLog& log() { return log_; }
    FaultInjector& faults() { return faults_; }
    PhoneClock& clock() { return *clock_; }

    bool offline() const { return offline_.load(); }
    unsigned resetCount() const { return resets_.load(); }
    // Command 4 switches the phone offline; 5 resets it, which brings it back online.
    com::HRESULT command(std::int32_t command);

    // Answers one diagnostic request and keeps the packet.
    com::HRESULT diagnostic(std::span<const std::uint8_t> request, std::vector<std::uint8_t>& response);
    std::vector<DiagPacket> diagPackets() const;
    void clearDiagPackets();

    // Runs one call of the phone's interfaces: logs it, lets a fault rule answer for it, and turns an
    // escaping exception into an HRESULT, since no exception may cross a COM interface.
    template <class Body>
    com::HRESULT call(std::string_view object, std::string_view method, std::vector<std::string> arguments,
                      std::optional<std::u16string_view> path, Body body) noexcept;

    static std::string objectName(std::string_view kind, FileSystemSlot slot);
    static std::u16string_view text(com::BSTR text) { return {text ? text : u"", com::SysStringLen(text)}; }

private:
    static std::size_t index(FileSystemSlot slot) { return static_cast<std::size_t>(slot); }

    std::shared_ptr<PhoneClock> clock_;
    mutable std::mutex mutex_; // options, responder and packets
    PhoneOptions options_;
    std::array<std::unique_ptr<PhoneFileSystemModel>, 2> models_;
    std::array<std::unique_ptr<HostFolderMount>, 2> mounts_; // after the models: they detach first
    std::array<TransferProgress, 2> progress_;
    std::atomic<bool> offline_{false};
    std::atomic<unsigned> resets_{0};
    SyncResponder responder_;
    std::vector<DiagPacket> packets_;
    CallLog log_;
    FaultInjector faults_;
};

template <class Body>
com::HRESULT PhoneCore::call(std::string_view object, std::string_view method, std::vector<std::string> arguments,
                             std::optional<std::u16string_view> path, Body body) noexcept
{
    try {
        const CallLog::Id id = log_.begin(std::string(object), std::string(method), std::move(arguments));
        com::HRESULT result = com::E_FAIL;
        try {
            const std::optional<std::int32_t> fault = faults_.check(object, method, path);
            result = fault ? *fault : body();
        } catch (const std::bad_alloc&) {
            result = com::E_OUTOFMEMORY;
        } catch (...) {
            result = com::E_FAIL;
        }
        log_.finish(id, result);
        return result;
    } catch (...) {
        return com::E_OUTOFMEMORY; // the log itself could not grow
    }
}

} // namespace emulator
