#include "phone/SyncFileSystem.h"

#include "phone/Diag/Kiv/Commands/SyncGetStatus.h"
#include "phone/Diag/Kiv/Commands/SyncNoWait.h"
#include "phone/Diag/Kiv/Responses/SyncGetStatus.h"
#include "phone/Diag/Kiv/Responses/SyncNoWait.h"
#include "phone/Diag/Kiv/Transaction.h"
#include "phone/OptionMask.h"
#include "phone/PendingMessage.h"

namespace phone {

namespace {

using PhonePath = System::BasicPath<Harl::Kiv::PathTraits>;
constexpr std::uint32_t kTimeoutMs = 2000;

std::uint8_t diagSubsystem(com::LONG fileSubsystemId) { return static_cast<std::uint8_t>(fileSubsystemId & 0xFF); }

PhonePath fromRoot(const PhonePath& path)
{
    const PhonePath root(u"/");
    if (path.str().empty())
        return root;
    if (path.str().front() != u'/')
        return root + path;
    return path;
}

// One status request; true when the polling is over.
bool pollOnce(ControlServices& control, std::uint8_t subsystemId, const PhonePath& path, std::uint32_t token)
{
    Diag::Kiv::Transaction<Diag::Kiv::Commands::SyncGetStatus, Diag::Kiv::Responses::SyncGetStatus> status(
        control.phoneDevice(), subsystemId, kTimeoutMs);
    status.command().setPath(path);
    status.command().setToken(token);
    status.Execute();
    const bool complete = status.response().complete();
    dispatchOnePendingMessage();
    return complete;
}

} // namespace

void SyncFileSystem(ControlServices& control, com::LONG fileSubsystemId, const PhonePath& path) noexcept
{
    try {
        if ((control.optionMask() & options::kSyncAfterWrites) == 0)
            return;
        const PhonePath target = fromRoot(path);
        Diag::Kiv::Transaction<Diag::Kiv::Commands::SyncNoWait, Diag::Kiv::Responses::SyncNoWait> sync(
            control.phoneDevice(), diagSubsystem(fileSubsystemId), kTimeoutMs);
        sync.command().setPath(target);
        sync.Execute();
        PollSyncStatus(control, fileSubsystemId, target, sync.response().token());
    } catch (...) {
        // A sync is a courtesy to the phone: its failure is nobody's business.
    }
}

void PollSyncStatus(ControlServices& control, com::LONG fileSubsystemId, const PhonePath& path,
                    std::uint32_t token, std::chrono::milliseconds limit) noexcept
{
    try {
        if ((control.optionMask() & options::kWaitForSync) == 0)
            return;
        // No pause: the phone's answers, or its time-outs, pace the loop, until the limit.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!pollOnce(control, diagSubsystem(fileSubsystemId), path, token) &&
               std::chrono::steady_clock::now() < end) {
        }
    } catch (...) {
        // Any failure, also one from the dispatched message, ends the polling.
    }
}

} // namespace phone
