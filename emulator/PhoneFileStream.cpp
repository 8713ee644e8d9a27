/*
 * Serves COM stream calls from an already opened file, keeping a read position and a count of
 * delivered bytes under one mutex. Read, Write, Seek and Clone ask gone() first, so a lost phone
 * is answered before their arguments are judged. CopyTo and Stat run inside the core's call
 * instead, which can hand the copy a fault for its guard. Calls that would change the file are
 * refused with access denied.
 */
#include "PhoneFileStream.h"

#include "StreamTransfer.h"

#include <algorithm>

namespace emulator {

PhoneFileStream::PhoneFileStream(std::shared_ptr<PhoneCore> core, FileSystemSlot slot, std::u16string path,
                                 std::shared_ptr<const OpenedFile> file, const FaultRule* breaks)
    : PhoneObject(*core), core_(std::move(core)), slot_(slot), path_(std::move(path)), file_(std::move(file))
{
    // Other fault actions are dropped here, so the reading code can take a set breaks_ to be
    // either Break or Disconnect. The rule is copied, and the caller's pointer is not kept.
    if (breaks != nullptr && (breaks->action == FaultAction::Break || breaks->action == FaultAction::Disconnect))
        breaks_ = *breaks;
}

std::optional<com::HRESULT> PhoneFileStream::gone() const
{
    return core_->connection().connected() ? std::nullopt : std::optional<com::HRESULT>(kDisconnected);
}

com::HRESULT PhoneFileStream::Read(void* buffer, com::ULONG count, com::ULONG* read)
{
    // Cleared before any return, so a failed call reports 0 bytes.
    if (read != nullptr)
        *read = 0;
    if (const auto answer = gone())
        return *answer;
    if (buffer == nullptr && count != 0)
        return com::STG_E_INVALIDPOINTER;
    std::lock_guard lock(mutex_);
    std::uint64_t wanted = count;
    if (breaks_) {
        // With a limit of 10 bytes, a Read of 8 gives 8, the next Read of 8 is cut to 2, and the
        // third fails here. The bytes before the break are thus delivered in full.
        if (delivered_ >= breaks_->bytes) {
            if (breaks_->action == FaultAction::Break)
                return breaks_->hresult;
            core_->connection().disconnect();
            return kDisconnected;
        }
        // Cannot go below zero, as the test above left delivered_ smaller than the limit.
        wanted = std::min(wanted, breaks_->bytes - delivered_);
    }
    std::size_t got = 0;
    if (const FsError error =
            file_->readAt(position_, {static_cast<std::uint8_t*>(buffer), static_cast<std::size_t>(wanted)}, got);
        error != FsError::None)
        return com::STG_E_READFAULT;
    // Both advance by what was really read, but Seek moves only position_: bytes read again after
    // seeking back count against the break a second time.
    position_ += got;
    delivered_ += got;
    if (read != nullptr)
        *read = static_cast<com::ULONG>(got);
    return com::S_OK;
}

com::HRESULT PhoneFileStream::Write(const void*, com::ULONG, com::ULONG* written)
{
    if (written != nullptr)
        *written = 0;
    if (const auto answer = gone())
        return *answer;
    return com::STG_E_ACCESSDENIED;
}

com::HRESULT PhoneFileStream::Seek(com::LARGE_INTEGER move, com::DWORD origin, com::ULARGE_INTEGER* newPosition)
{
    if (const auto answer = gone())
        return *answer;
    std::lock_guard lock(mutex_);
    std::int64_t base = 0;
    switch (origin) {
    case com::STREAM_SEEK_SET: base = 0; break;
    case com::STREAM_SEEK_CUR: base = static_cast<std::int64_t>(position_); break;
    case com::STREAM_SEEK_END: base = static_cast<std::int64_t>(file_->size()); break;
    default: return com::STG_E_INVALIDFUNCTION;
    }
    // From the end of a 100-byte file, a move of -30 gives 70. A target past the end is accepted;
    // one before the start is refused and leaves the position as it was.
    const std::int64_t target = base + move.QuadPart;
    if (target < 0)
        return com::STG_E_INVALIDFUNCTION;
    position_ = static_cast<std::uint64_t>(target);
    if (newPosition != nullptr)
        newPosition->QuadPart = position_;
    return com::S_OK;
}

com::HRESULT PhoneFileStream::SetSize(com::ULARGE_INTEGER)
{
    return gone().value_or(com::STG_E_ACCESSDENIED);
}

com::HRESULT PhoneFileStream::CopyTo(com::IStream* destination, com::ULARGE_INTEGER count, com::ULARGE_INTEGER* read,
                                     com::ULARGE_INTEGER* written)
{
    // mutex_ is not taken here, since the transfer is given this very stream as its source and a
    // Read from it would lock the same mutex again.
    return core_->call("stream", "CopyTo", {QuotedText{path_}, std::to_string(count.QuadPart)}, path_,
                       [&](const FaultRule* fault) -> com::HRESULT {
                           if (destination == nullptr)
                               return com::STG_E_INVALIDPOINTER;
                           const FileSystemOptions options = core_->fileSystemOptions(slot_);
                           TransferGuard guard(core_->connection(), fault);
                           StreamTransfer transfer(
                               {options.chunkSize, options.bytesPerSecond, core_->apartmentBound(), options.holdAt},
                               options.codeFamily, core_->progress(slot_), guard);
                           std::uint64_t bytesRead = 0;
                           std::uint64_t bytesWritten = 0;
                           const com::HRESULT hr = transfer.copy(*this, *destination, count.QuadPart, bytesRead, bytesWritten);
                           // The counts are stored whatever the copy answered, so a caller can see
                           // how far a failed transfer came.
                           if (read != nullptr)
                               read->QuadPart = bytesRead;
                           if (written != nullptr)
                               written->QuadPart = bytesWritten;
                           return hr;
                       });
}

com::HRESULT PhoneFileStream::Commit(com::DWORD)
{
    return gone().value_or(com::S_OK);
}

com::HRESULT PhoneFileStream::Revert()
{
    return gone().value_or(com::S_OK);
}

com::HRESULT PhoneFileStream::LockRegion(com::ULARGE_INTEGER, com::ULARGE_INTEGER, com::DWORD)
{
    return gone().value_or(com::STG_E_INVALIDFUNCTION);
}

com::HRESULT PhoneFileStream::UnlockRegion(com::ULARGE_INTEGER, com::ULARGE_INTEGER, com::DWORD)
{
    return gone().value_or(com::STG_E_INVALIDFUNCTION);
}

com::HRESULT PhoneFileStream::Stat(com::STATSTG* stat, com::DWORD flags)
{
    return core_->call("stream", "Stat", {QuotedText{path_}, std::to_string(flags)}, path_, [&]() -> com::HRESULT {
        if (stat == nullptr)
            return com::STG_E_INVALIDPOINTER;
        *stat = com::STATSTG{};
        stat->type = com::STGTY_STREAM;
        stat->cbSize.QuadPart = file_->size();
        return com::S_OK;
    });
}

com::HRESULT PhoneFileStream::Clone(com::IStream** clone)
{
    if (const auto answer = gone())
        return *answer;
    if (clone == nullptr)
        return com::STG_E_INVALIDPOINTER;
    // The clone reads on from the same place, and breaks where this stream would.
    auto copy = com::make<PhoneFileStream>(core_, slot_, path_, file_, breaks_ ? &*breaks_ : nullptr);
    {
        // Position and count are copied under one lock, so that a Read on another thread cannot
        // fall between them. The clone needs no lock of its own, as no caller has it yet.
        std::lock_guard lock(mutex_);
        copy->position_ = position_;
        copy->delivered_ = delivered_;
    }
    *clone = copy.detach();
    return com::S_OK;
}

} // namespace emulator
