#pragma once

#include "platform/com/FreeThreaded.h"
#include "platform/com/Implements.h"
#include "platform/com/Stream.h"

#include <memory>
#include <mutex>

namespace com {

// The stream CreateStreamOnHGlobal makes. Thread-safe: one mutex per block guards its size, its bytes
// and the positions of all streams on it; so it declares itself free-threaded, and a worker is handed
// the stream itself.
class HGlobalStream : public Implements<IStream, IFreeThreaded> {
public:
    // The block and what the streams on it share.
    class Shared {
    public:
        explicit Shared(HGLOBAL block) noexcept : block_(block) {}
        ~Shared();
        Shared(const Shared&) = delete;
        Shared& operator=(const Shared&) = delete;

        HGLOBAL block() const noexcept { return block_; }
        std::mutex& mutex() noexcept { return mutex_; }
        // Set before the first stream is handed out.
        void freeWithLastStream() noexcept { deleteOnRelease_ = true; }

    private:
        HGLOBAL block_;
        bool deleteOnRelease_ = false;
        std::mutex mutex_;
    };

    HGlobalStream(std::shared_ptr<Shared> shared, std::uint64_t position) noexcept;

    HGLOBAL block() const noexcept { return shared_->block(); }

    [[nodiscard]] HRESULT Read(void* buffer, ULONG count, ULONG* read) override;
    [[nodiscard]] HRESULT Write(const void* buffer, ULONG count, ULONG* written) override;
    [[nodiscard]] HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override;
    [[nodiscard]] HRESULT SetSize(ULARGE_INTEGER newSize) override;
    [[nodiscard]] HRESULT CopyTo(IStream* destination, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                 ULARGE_INTEGER* written) override;
    [[nodiscard]] HRESULT Commit(DWORD flags) override;
    [[nodiscard]] HRESULT Revert() override;
    [[nodiscard]] HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD lockType) override;
    [[nodiscard]] HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD lockType) override;
    [[nodiscard]] HRESULT Stat(STATSTG* stat, DWORD flags) override;
    [[nodiscard]] HRESULT Clone(IStream** clone) override;

private:
    std::shared_ptr<Shared> shared_;
    std::uint64_t position_; // guarded by the shared mutex
};

} // namespace com
