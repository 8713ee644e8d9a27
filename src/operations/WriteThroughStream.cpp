#include "operations/WriteThroughStream.h"

#include "phone/TransferCancel.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace operations {
namespace {

// Large enough that the PC file is written in few calls whatever the phone's chunks, small enough not to
// count beside the file.
constexpr std::size_t kBufferSize = 1 << 20;

} // namespace

com::ComPtr<WriteThroughStream> WriteThroughStream::create(const std::u16string& pcPath,
                                                           shell::ReplacementFile::Placement placement)
{
    const com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, kBufferSize);
    if (!block)
        return {};
    try {
        return com::make<WriteThroughStream>(block, pcPath, placement);
    } catch (const std::bad_alloc&) {
        (void)com::GlobalFree(block);
        return {};
    }
}

WriteThroughStream::WriteThroughStream(com::HGLOBAL buffer, const std::u16string& pcPath,
                                       shell::ReplacementFile::Placement placement)
    : file_(pcPath, placement), block_(buffer), buffer_(static_cast<std::byte*>(com::GlobalLock(buffer))),
      capacity_(com::GlobalSize(buffer))
{
}

WriteThroughStream::~WriteThroughStream()
{
    (void)com::GlobalUnlock(block_);
    (void)com::GlobalFree(block_);
}

bool WriteThroughStream::fileOpen() const
{
    std::lock_guard lock(mutex_);
    return file_.isOpen();
}

bool WriteThroughStream::writeFailed() const
{
    std::lock_guard lock(mutex_);
    return failed_;
}

void WriteThroughStream::cancelWith(std::shared_ptr<const phone::TransferCancel> cancel)
{
    std::lock_guard lock(mutex_);
    cancel_ = std::move(cancel);
}

bool WriteThroughStream::cancelled() const
{
    std::lock_guard lock(mutex_);
    return cancelled_;
}

bool WriteThroughStream::flush()
{
    if (buffered_ != 0 && !failed_)
        failed_ = !file_.write(buffer_, buffered_);
    buffered_ = 0;
    return !failed_;
}

void WriteThroughStream::abandon()
{
    std::lock_guard lock(mutex_);
    finished_ = true;
    file_.discard();
}

void WriteThroughStream::keepModificationTime(std::int64_t seconds)
{
    std::lock_guard lock(mutex_);
    modificationTime_ = seconds;
}

WriteThroughStream::Outcome WriteThroughStream::finish(com::LONG count)
{
    std::lock_guard lock(mutex_);
    finished_ = true;
    if (!flush()) {
        file_.discard();
        return Outcome::writeFailed;
    }
    // The file holds the bytes from the start; the phone's count says where they end. Bytes reported
    // from anywhere but the start cannot be taken without a second copy, and a phone leaves the position
    // at 0.
    const bool counted = count == 0 || (count > 0 && position_ == 0);
    if (!counted || static_cast<std::uint64_t>(std::max<com::LONG>(count, 0)) > size_) {
        file_.discard();
        return Outcome::fewerBytesThanCount;
    }
    const auto kept = static_cast<std::uint64_t>(count);
    if (kept < size_ && !file_.keepFirst(kept)) {
        failed_ = true;
        file_.discard();
        return Outcome::writeFailed;
    }
    // Set after the last byte and before the move into place, so nothing written later changes it. A PC
    // that refuses the time still gets the file, with the copy's time.
    if (modificationTime_)
        static_cast<void>(file_.setModificationTime(*modificationTime_));
    if (!file_.commit()) {
        failed_ = true;
        file_.discard();
        return Outcome::writeFailed;
    }
    return Outcome::placed;
}

com::HRESULT WriteThroughStream::Read(void*, com::ULONG, com::ULONG* read)
{
    if (read)
        *read = 0;
    return com::STG_E_ACCESSDENIED; // what was written is on its way to the PC file, not kept here
}

com::HRESULT WriteThroughStream::Write(const void* bytes, com::ULONG count, com::ULONG* written)
{
    if (written)
        *written = 0;
    if (!bytes && count != 0)
        return com::STG_E_INVALIDPOINTER;
    std::lock_guard lock(mutex_);
    if (finished_ || !file_.isOpen() || position_ != size_)
        return com::STG_E_ACCESSDENIED;
    if (failed_)
        return com::STG_E_WRITEFAULT;
    if (cancel_ && cancel_->requested()) {
        // Refusing the bytes is what ends the phone's read; the file is not to be kept.
        cancelled_ = true;
        return com::E_ABORT;
    }
    const auto* from = static_cast<const std::byte*>(bytes);
    std::size_t left = count;
    while (left != 0) {
        if (buffered_ == 0 && left >= capacity_) {
            // A chunk as large as the buffer goes to the file as it is.
            if (!file_.write(from, left)) {
                failed_ = true;
                return com::STG_E_WRITEFAULT;
            }
            from += left;
            left = 0;
            break;
        }
        const std::size_t taken = std::min(left, capacity_ - buffered_);
        std::memcpy(buffer_ + buffered_, from, taken);
        buffered_ += taken;
        from += taken;
        left -= taken;
        if (buffered_ == capacity_ && !flush())
            return com::STG_E_WRITEFAULT;
    }
    size_ += count;
    position_ = size_;
    if (written)
        *written = count;
    return com::S_OK;
}

com::HRESULT WriteThroughStream::Seek(com::LARGE_INTEGER move, com::DWORD origin, com::ULARGE_INTEGER* newPosition)
{
    std::lock_guard lock(mutex_);
    std::int64_t base = 0;
    switch (origin) {
    case com::STREAM_SEEK_SET: base = 0; break;
    case com::STREAM_SEEK_CUR: base = static_cast<std::int64_t>(position_); break;
    case com::STREAM_SEEK_END: base = static_cast<std::int64_t>(size_); break;
    default: return com::STG_E_INVALIDFUNCTION;
    }
    if ((move.QuadPart < 0 && base < -move.QuadPart) ||
        (move.QuadPart > 0 && base > std::numeric_limits<std::int64_t>::max() - move.QuadPart))
        return com::STG_E_INVALIDFUNCTION;
    position_ = static_cast<std::uint64_t>(base + move.QuadPart);
    if (newPosition)
        newPosition->QuadPart = position_;
    return com::S_OK;
}

com::HRESULT WriteThroughStream::SetSize(com::ULARGE_INTEGER) { return com::STG_E_INVALIDFUNCTION; }

com::HRESULT WriteThroughStream::CopyTo(com::IStream*, com::ULARGE_INTEGER, com::ULARGE_INTEGER* read,
                                        com::ULARGE_INTEGER* written)
{
    if (read)
        read->QuadPart = 0;
    if (written)
        written->QuadPart = 0;
    return com::STG_E_ACCESSDENIED;
}

com::HRESULT WriteThroughStream::Commit(com::DWORD) { return com::S_OK; }

com::HRESULT WriteThroughStream::Revert() { return com::S_OK; }

com::HRESULT WriteThroughStream::LockRegion(com::ULARGE_INTEGER, com::ULARGE_INTEGER, com::DWORD)
{
    return com::STG_E_INVALIDFUNCTION;
}

com::HRESULT WriteThroughStream::UnlockRegion(com::ULARGE_INTEGER, com::ULARGE_INTEGER, com::DWORD)
{
    return com::STG_E_INVALIDFUNCTION;
}

com::HRESULT WriteThroughStream::Stat(com::STATSTG* stat, com::DWORD)
{
    if (!stat)
        return com::STG_E_INVALIDPOINTER;
    std::lock_guard lock(mutex_);
    *stat = com::STATSTG{};
    stat->type = com::STGTY_STREAM;
    stat->cbSize.QuadPart = size_;
    return com::S_OK;
}

com::HRESULT WriteThroughStream::Clone(com::IStream** clone)
{
    if (clone)
        *clone = nullptr;
    return com::E_NOTIMPL;
}

} // namespace operations
