/*
 * Stands between the phone and a stream so that a cancel can end a transfer in either direction.
 * Read, Write and CopyTo go through refuses(), which checks the shared cancel and records in
 * cancelled_ that a call was turned away. The caller reads that flag afterwards to tell a
 * cancelled transfer from one that failed for another reason.
 */
#include "operations/CancellableStream.h"

#include "phone/TransferCancel.h"

namespace operations {

CancellableStream::CancellableStream(com::ComPtr<com::IStream> file,
                                                 std::shared_ptr<const phone::TransferCancel> cancel)
    : file_(std::move(file)), cancel_(std::move(cancel))
{
}

bool CancellableStream::refuses() noexcept
{
    // The request is looked at once per call, before forwarding, so a call already under way in
    // the file runs to its end.
    if (!cancel_ || !cancel_->requested())
        return false;
    // The release store pairs with the acquire load in cancelled(), since the refusal and the
    // question may come from different threads.
    cancelled_.store(true, std::memory_order_release);
    return true;
}

com::HRESULT CancellableStream::Read(void* buffer, com::ULONG count, com::ULONG* read)
{
    if (refuses()) {
        if (read)
            *read = 0;
        return com::E_ABORT;
    }
    return file_->Read(buffer, count, read);
}

com::HRESULT CancellableStream::Write(const void* buffer, com::ULONG count, com::ULONG* written)
{
    // Refused before any byte reaches the file, so the zero count is exact and the file keeps only
    // what earlier calls wrote.
    if (refuses()) {
        if (written)
            *written = 0;
        return com::E_ABORT;
    }
    return file_->Write(buffer, count, written);
}

com::HRESULT CancellableStream::Seek(com::LARGE_INTEGER move, com::DWORD origin,
                                           com::ULARGE_INTEGER* newPosition)
{
    return file_->Seek(move, origin, newPosition);
}

com::HRESULT CancellableStream::SetSize(com::ULARGE_INTEGER newSize) { return file_->SetSize(newSize); }

// A copy out of the file is a read of it like any other.
com::HRESULT CancellableStream::CopyTo(com::IStream* destination, com::ULARGE_INTEGER count,
                                             com::ULARGE_INTEGER* read, com::ULARGE_INTEGER* written)
{
    // Checked once for the whole copy: a cancel requested while the file's own CopyTo runs does
    // not stop it here.
    if (refuses()) {
        if (read)
            read->QuadPart = 0;
        if (written)
            written->QuadPart = 0;
        return com::E_ABORT;
    }
    return file_->CopyTo(destination, count, read, written);
}

com::HRESULT CancellableStream::Commit(com::DWORD flags) { return file_->Commit(flags); }

com::HRESULT CancellableStream::Revert() { return file_->Revert(); }

com::HRESULT CancellableStream::LockRegion(com::ULARGE_INTEGER offset, com::ULARGE_INTEGER count,
                                                 com::DWORD lockType)
{
    return file_->LockRegion(offset, count, lockType);
}

com::HRESULT CancellableStream::UnlockRegion(com::ULARGE_INTEGER offset, com::ULARGE_INTEGER count,
                                                   com::DWORD lockType)
{
    return file_->UnlockRegion(offset, count, lockType);
}

com::HRESULT CancellableStream::Stat(com::STATSTG* stat, com::DWORD flags) { return file_->Stat(stat, flags); }

// A clone would read past the cancel.
com::HRESULT CancellableStream::Clone(com::IStream** clone)
{
    // The out pointer is cleared so that a caller that ignores the result does not use a stale
    // one.
    if (clone)
        *clone = nullptr;
    return com::E_NOTIMPL;
}

} // namespace operations
