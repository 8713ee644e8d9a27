/*
 * Passes stream calls on to a wrapped stream until a shared cancel is requested, and from then on
 * refuses the calls that take bytes out of it. Read and CopyTo ask refuses() before they touch the
 * file, and a refusal is also recorded in cancelled_. Write and the remaining calls are forwarded
 * without asking, except Clone, which is not offered.
 */
#include "operations/CancellableSourceStream.h"

#include "phone/TransferCancel.h"

namespace operations {

CancellableSourceStream::CancellableSourceStream(com::ComPtr<com::IStream> file,
                                                 std::shared_ptr<const phone::TransferCancel> cancel)
    : file_(std::move(file)), cancel_(std::move(cancel))
{
}

bool CancellableSourceStream::refuses() noexcept
{
    // Without a cancel object nothing is refused, and the stream is a plain pass-through.
    if (!cancel_ || !cancel_->requested())
        return false;
    // Set only when a call is really turned away, so a cancel requested after the last read leaves
    // the flag false.
    cancelled_.store(true, std::memory_order_release);
    return true;
}

com::HRESULT CancellableSourceStream::Read(void* buffer, com::ULONG count, com::ULONG* read)
{
    if (refuses()) {
        // The count pointer is optional in IStream, hence the null test. Zero tells the caller
        // that the buffer holds no new bytes.
        if (read)
            *read = 0;
        return com::E_ABORT;
    }
    return file_->Read(buffer, count, read);
}

com::HRESULT CancellableSourceStream::Write(const void* buffer, com::ULONG count, com::ULONG* written)
{
    // Not subject to the cancel: a write still reaches the file after the request.
    return file_->Write(buffer, count, written);
}

com::HRESULT CancellableSourceStream::Seek(com::LARGE_INTEGER move, com::DWORD origin,
                                           com::ULARGE_INTEGER* newPosition)
{
    return file_->Seek(move, origin, newPosition);
}

com::HRESULT CancellableSourceStream::SetSize(com::ULARGE_INTEGER newSize) { return file_->SetSize(newSize); }

// A copy out of the file is a read of it like any other: it is refused once cancelled too.
com::HRESULT CancellableSourceStream::CopyTo(com::IStream* destination, com::ULARGE_INTEGER count,
                                             com::ULARGE_INTEGER* read, com::ULARGE_INTEGER* written)
{
    if (refuses()) {
        if (read)
            read->QuadPart = 0;
        // Both counts are cleared, because nothing has been read or written when the copy is
        // refused.
        if (written)
            written->QuadPart = 0;
        return com::E_ABORT;
    }
    return file_->CopyTo(destination, count, read, written);
}

com::HRESULT CancellableSourceStream::Commit(com::DWORD flags) { return file_->Commit(flags); }

com::HRESULT CancellableSourceStream::Revert() { return file_->Revert(); }

com::HRESULT CancellableSourceStream::LockRegion(com::ULARGE_INTEGER offset, com::ULARGE_INTEGER count,
                                                 com::DWORD lockType)
{
    return file_->LockRegion(offset, count, lockType);
}

com::HRESULT CancellableSourceStream::UnlockRegion(com::ULARGE_INTEGER offset, com::ULARGE_INTEGER count,
                                                   com::DWORD lockType)
{
    return file_->UnlockRegion(offset, count, lockType);
}

com::HRESULT CancellableSourceStream::Stat(com::STATSTG* stat, com::DWORD flags) { return file_->Stat(stat, flags); }

// A clone would read past the cancel.
com::HRESULT CancellableSourceStream::Clone(com::IStream** clone)
{
    if (clone)
        *clone = nullptr;
    return com::E_NOTIMPL;
}

} // namespace operations
