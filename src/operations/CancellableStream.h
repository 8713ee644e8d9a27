#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/IAgileObject.h"
#include "platform/com/Implements.h"
#include "platform/com/Stream.h"

#include <atomic>
#include <memory>

namespace phone {
class TransferCancel;
}

namespace operations {

// A memory stream seen through a cancel, for the phone to move a whole file through: the PC file being
// written to the phone, or a phone file being fetched into memory. Once the cancel is requested every
// later Read, Write or CopyTo is refused with E_ABORT, which ends the phone's call; everything else goes
// to the memory stream as it is.
//
// Thread-safe as the memory stream is (the phone's worker moves the bytes while the user-interface thread
// waits), and it says so (IAgileObject), so the worker is handed the stream itself, not a proxy.
class CancellableStream final : public com::Implements<com::IStream, com::IAgileObject> {
public:
    // `file` must be thread-safe itself (a stream on global memory is).
    CancellableStream(com::ComPtr<com::IStream> file, std::shared_ptr<const phone::TransferCancel> cancel);

    // Whether a call was refused because the transfer was cancelled.
    bool cancelled() const noexcept { return cancelled_.load(std::memory_order_acquire); }

    [[nodiscard]] com::HRESULT Read(void* buffer, com::ULONG count, com::ULONG* read) override;
    [[nodiscard]] com::HRESULT Write(const void* buffer, com::ULONG count, com::ULONG* written) override;
    [[nodiscard]] com::HRESULT Seek(com::LARGE_INTEGER move, com::DWORD origin,
                                    com::ULARGE_INTEGER* newPosition) override;
    [[nodiscard]] com::HRESULT SetSize(com::ULARGE_INTEGER newSize) override;
    [[nodiscard]] com::HRESULT CopyTo(com::IStream* destination, com::ULARGE_INTEGER count, com::ULARGE_INTEGER* read,
                                      com::ULARGE_INTEGER* written) override;
    [[nodiscard]] com::HRESULT Commit(com::DWORD flags) override;
    [[nodiscard]] com::HRESULT Revert() override;
    [[nodiscard]] com::HRESULT LockRegion(com::ULARGE_INTEGER offset, com::ULARGE_INTEGER count,
                                          com::DWORD lockType) override;
    [[nodiscard]] com::HRESULT UnlockRegion(com::ULARGE_INTEGER offset, com::ULARGE_INTEGER count,
                                            com::DWORD lockType) override;
    [[nodiscard]] com::HRESULT Stat(com::STATSTG* stat, com::DWORD flags) override;
    [[nodiscard]] com::HRESULT Clone(com::IStream** clone) override;

private:
    bool refuses() noexcept;

    com::ComPtr<com::IStream> file_;
    std::shared_ptr<const phone::TransferCancel> cancel_;
    std::atomic<bool> cancelled_{false};
};

} // namespace operations
