/*
 * Keeps the state that the phone's objects share and answers commands and diagnostic requests from
 * it. mutex_ guards the options, the responder and the kept packets, while the offline switch and
 * the reset count are atomics. Each file system slot picks its model and its mount, and a
 * diagnostic request is answered according to the options in force at that moment.
 */
#include "PhoneCore.h"

#include <stdexcept>

namespace emulator {

namespace {

constexpr std::uint8_t kPrimaryDiagnosticId = 19;
constexpr std::uint8_t kAlternateDiagnosticId = 62;

} // namespace

// The models take clock_, not the parameter, which has been moved from; clock_ is declared before
// them and so is ready.
PhoneCore::PhoneCore(std::shared_ptr<PhoneClock> clock)
    : clock_(std::move(clock)),
      models_{std::make_unique<PhoneFileSystemModel>(clock_), std::make_unique<PhoneFileSystemModel>(clock_)}
{
}

std::vector<std::string> PhoneCore::mount(FileSystemSlot slot, const std::filesystem::path& folder)
{
    std::unique_ptr<HostFolderMount>& mounted = mounts_[index(slot)];
    if (mounted)
        throw std::runtime_error("the file system is mounted already");
    // If the mount's constructor throws, the slot stays empty and can be mounted later.
    mounted = std::make_unique<HostFolderMount>(folder, model(slot));
    return mounted->refused();
}

PhoneOptions PhoneCore::options() const
{
    std::lock_guard lock(mutex_);
    return options_;
}

void PhoneCore::setOptions(const PhoneOptions& options)
{
    std::lock_guard lock(mutex_);
    options_ = options;
}

FileSystemOptions PhoneCore::fileSystemOptions(FileSystemSlot slot) const
{
    std::lock_guard lock(mutex_);
    return slot == FileSystemSlot::Primary ? options_.primary : options_.alternate;
}

bool PhoneCore::changesNeedOffline() const
{
    std::lock_guard lock(mutex_);
    return options_.changesNeedOffline;
}

com::HRESULT PhoneCore::command(std::int32_t command)
{
    switch (command) {
    case 4: offline_.store(true); return com::S_OK;
    case 5:
        offline_.store(false);
        // Counted after the switch, so whoever sees the new count finds that reset's return to
        // online already done.
        ++resets_;
        return com::S_OK;
    default: return com::E_INVALIDARG;
    }
}

com::HRESULT PhoneCore::diagnostic(std::span<const std::uint8_t> request, std::vector<std::uint8_t>& response)
{
    std::lock_guard lock(mutex_);
    // Runs with mutex_ held, so it reads options_ directly; fileSystemOptions() would lock the
    // same mutex again. Any other id is unsupported.
    const auto supported = [this](std::uint8_t id) {
        const FileSystemOptions* options = id == kPrimaryDiagnosticId     ? &options_.primary
                                           : id == kAlternateDiagnosticId ? &options_.alternate
                                                                          : nullptr;
        return options != nullptr && options->presence == Presence::Present;
    };
    const com::HRESULT result = responder_.answer(request, options_.diag, supported, response);
    // Kept whatever the result, with the request's bytes copied.
    packets_.push_back({{request.begin(), request.end()}, response, result});
    return result;
}

std::vector<DiagPacket> PhoneCore::diagPackets() const
{
    std::lock_guard lock(mutex_);
    return packets_;
}

void PhoneCore::clearDiagPackets()
{
    std::lock_guard lock(mutex_);
    packets_.clear();
}

std::string PhoneCore::objectName(std::string_view kind, FileSystemSlot slot)
{
    const bool primary = slot == FileSystemSlot::Primary;
    // Any kind other than "fs" gets the utility's name.
    if (kind == "fs")
        return primary ? "fs14" : "fs20";
    return primary ? "util18" : "util19";
}

} // namespace emulator
