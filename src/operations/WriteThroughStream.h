#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/IAgileObject.h"
#include "platform/com/GlobalMemory.h"
#include "platform/com/Implements.h"
#include "platform/com/Stream.h"
#include "platform/shell/ReplacementFile.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace phone {
class TransferCancel;
}

namespace operations {

// The stream a phone file is read into on its way to a PC file: what the phone writes goes on to the
// file that is to take the PC path's place, through a buffer of its own, so the copy never holds the
// whole file in memory, and the PC path keeps what it had until finish() puts the complete file there.
// The phone writes from the start, in order, and leaves the position at 0; a write anywhere but at the
// end of what it wrote is refused, and the stream cannot be read back.
//
// Thread-safe (the phone's worker writes while the user-interface thread waits; one mutex guards
// everything), and it says so (IAgileObject), so the worker is handed the stream itself, not a proxy.
class WriteThroughStream final : public com::Implements<com::IStream, com::IAgileObject> {
public:
    // Null when memory for the buffer ran out; then no file was made either. Otherwise fileOpen() says
    // whether the file could be made at the path.
    static com::ComPtr<WriteThroughStream> create(const std::u16string& pcPath,
                                                  shell::ReplacementFile::Placement placement);

    // Takes `buffer`, a global block, for its life.
    WriteThroughStream(com::HGLOBAL buffer, const std::u16string& pcPath, shell::ReplacementFile::Placement placement);
    ~WriteThroughStream() override;

    bool fileOpen() const;
    // Whether a write to the PC file failed: the phone was told, and the file is not to be kept.
    bool writeFailed() const;

    // Once `cancel` is requested, every later write is refused with E_ABORT, which ends the phone's read.
    void cancelWith(std::shared_ptr<const phone::TransferCancel> cancel);
    // Whether a write was refused because the transfer was cancelled.
    bool cancelled() const;

    // The read failed: the file goes, and later writes are refused.
    void abandon();

    // The file is to carry this modification time (seconds since 1970 UTC) once in place.
    void keepModificationTime(std::int64_t seconds);

    enum class Outcome { placed, fewerBytesThanCount, writeFailed };
    // Once the phone's read is over: keeps the `count` bytes the phone reported from the position it
    // left, and puts the file in place. Anything but `placed` discards the file. Later writes are refused.
    Outcome finish(com::LONG count);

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
    // Called with the mutex held.
    bool flush();

    mutable std::mutex mutex_;
    shell::ReplacementFile file_;
    com::HGLOBAL block_;
    std::byte* buffer_; // the block's bytes, locked for the stream's life
    std::size_t capacity_;
    std::size_t buffered_ = 0;
    std::uint64_t size_ = 0; // bytes written by the phone, buffered ones included
    std::uint64_t position_ = 0;
    std::optional<std::int64_t> modificationTime_;
    std::shared_ptr<const phone::TransferCancel> cancel_;
    bool failed_ = false;
    bool cancelled_ = false;
    bool finished_ = false;
};

} // namespace operations
