#pragma once

#include "CallLog.h"
#include "FaultInjector.h"
#include "HostFolderMount.h"
#include "PhoneConnection.h"
#include "PhoneFileSystemModel.h"
#include "PhoneOptions.h"
#include "SyncResponder.h"
#include "TransferProgress.h"

#include "platform/com/Bstr.h"
#include "platform/com/HResult.h"

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace emulator {

// The primary file system (object 14, utility 18) and the alternate one (object 20, utility 19).
enum class FileSystemSlot { Primary = 0, Alternate = 1 };

// The state of one emulated phone that all its COM objects share: options, file systems, transfer
// progress, the offline switch, the connection, the diagnostic responder, the call log and the fault
// rules. The COM objects hold it by shared ownership, so a reference the control keeps stays valid after
// the test's emulator has gone. Thread-safe.
class PhoneCore {
public:
    explicit PhoneCore(std::shared_ptr<PhoneClock> clock);

    PhoneOptions options() const;
    void setOptions(const PhoneOptions& options);
    FileSystemOptions fileSystemOptions(FileSystemSlot slot) const;
    // PhoneOptions::changesNeedOffline, without a copy of every option for each change.
    bool changesNeedOffline() const;

    PhoneFileSystemModel& model(FileSystemSlot slot) { return *models_[index(slot)]; }
    // Keeps the file system in a host folder from now on; answers what the load left out.
    std::vector<std::string> mount(FileSystemSlot slot, const std::filesystem::path& folder);
    TransferProgress& progress(FileSystemSlot slot) { return progress_[index(slot)]; }
    CallLog& log() { return log_; }
    FaultInjector& faults() { return faults_; }
    PhoneClock& clock() { return *clock_; }
    PhoneConnection& connection() { return connection_; }

    bool offline() const { return offline_.load(); }
    // The phone lives in a server apartment of its own from now on: objects made afterwards do not say
    // they are thread-safe, and transfers serve the calls waiting for that apartment between chunks, as a
    // server that pumps its messages during long work does. Set before the first object is made.
    void bindToApartment() { apartmentBound_.store(true); }
    bool apartmentBound() const { return apartmentBound_.load(); }
    unsigned resetCount() const { return resets_.load(); }
    // Command 4 switches the phone offline; 5 resets it, which brings it back online.
    com::HRESULT command(std::int32_t command);

    // Answers one diagnostic request and keeps the packet.
    com::HRESULT diagnostic(std::span<const std::uint8_t> request, std::vector<std::uint8_t>& response);
    std::vector<DiagPacket> diagPackets() const;
    void clearDiagPackets();

    // Runs one call of the phone's interfaces: logs it, lets a fault rule answer for it, answers
    // RPC_E_DISCONNECTED once the phone has gone (also when it went while the call ran), and turns an
    // escaping exception into an HRESULT, since no exception may cross a COM interface. A body that
    // moves a file through a stream takes the call's fault rule (`const FaultRule*`, null for none), so
    // that the rule can break its transfer part way; any other body takes nothing.
    template <class Body>
    com::HRESULT call(std::string_view object, std::string_view method, CallArguments arguments,
                      std::optional<std::u16string_view> path, Body body) noexcept;

    static std::string objectName(std::string_view kind, FileSystemSlot slot);
    static std::u16string_view text(com::BSTR text) { return {text ? text : u"", com::SysStringLen(text)}; }

private:
    static std::size_t index(FileSystemSlot slot) { return static_cast<std::size_t>(slot); }

    template <class Body>
    static constexpr bool kTransfers = std::is_invocable_v<Body&, const FaultRule*>;

    template <class Body>
    com::HRESULT answer(std::string_view object, std::string_view method, std::optional<std::u16string_view> path,
                        Body& body);
    template <class Body>
    com::HRESULT underFault(const FaultRule& fault, Body& body);
    template <class Body>
    static com::HRESULT run(Body& body, const FaultRule* fault);

    std::shared_ptr<PhoneClock> clock_;
    mutable std::mutex mutex_; // options, responder and packets
    PhoneOptions options_;
    std::array<std::unique_ptr<PhoneFileSystemModel>, 2> models_;
    std::array<std::unique_ptr<HostFolderMount>, 2> mounts_; // after the models: they detach first
    std::array<TransferProgress, 2> progress_;
    std::atomic<bool> offline_{false};
    std::atomic<bool> apartmentBound_{false};
    std::atomic<unsigned> resets_{0};
    PhoneConnection connection_;
    SyncResponder responder_;
    std::vector<DiagPacket> packets_;
    CallLog log_;
    FaultInjector faults_;
};

template <class Body>
com::HRESULT PhoneCore::call(std::string_view object, std::string_view method, CallArguments arguments,
                             std::optional<std::u16string_view> path, Body body) noexcept
{
    try {
        const CallLog::Id id = log_.begin(object, method, arguments);
        com::HRESULT result = com::E_FAIL;
        try {
            result = answer(object, method, path, body);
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

template <class Body>
com::HRESULT PhoneCore::answer(std::string_view object, std::string_view method,
                               std::optional<std::u16string_view> path, Body& body)
{
    if (!connection_.connected())
        return kDisconnected;
    const std::optional<FaultRule> fault = faults_.match(object, method, path);
    const com::HRESULT result = fault ? underFault(*fault, body) : run(body, nullptr);
    // A phone that went while the call ran never delivered its answer.
    return connection_.connected() ? result : kDisconnected;
}

template <class Body>
com::HRESULT PhoneCore::underFault(const FaultRule& fault, Body& body)
{
    if (fault.delay.count() > 0 && !connection_.waitUntil(std::chrono::steady_clock::now() + fault.delay))
        return kDisconnected;
    switch (fault.action) {
    case FaultAction::Fail: return fault.hresult;
    case FaultAction::Proceed: return run(body, nullptr);
    case FaultAction::Break:
    case FaultAction::Disconnect:
        if constexpr (kTransfers<Body>) {
            return body(&fault);
        } else {
            if (fault.action == FaultAction::Break)
                return fault.hresult;
            connection_.disconnect();
            return kDisconnected;
        }
    }
    return fault.hresult;
}

template <class Body>
com::HRESULT PhoneCore::run(Body& body, const FaultRule* fault)
{
    if constexpr (kTransfers<Body>) {
        return body(fault);
    } else {
        (void)fault;
        return body();
    }
}

} // namespace emulator
