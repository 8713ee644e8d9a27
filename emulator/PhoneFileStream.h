#pragma once

#include "PhoneCore.h"

#include "PhoneObject.h"
#include "platform/com/Stream.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace emulator {

// A read-only stream over the bytes a file had when it was opened. Its Stat and CopyTo go through the
// fault rules under the file's path, so a test can report the file as in use. A Break or Disconnect rule
// of the call that opened it stops its reads once that many bytes have been read; every call answers
// RPC_E_DISCONNECTED once the phone has gone.
class PhoneFileStream : public PhoneObject<com::IStream> {
public:
    PhoneFileStream(std::shared_ptr<PhoneCore> core, FileSystemSlot slot, std::u16string path,
                    std::shared_ptr<const OpenedFile> file, const FaultRule* breaks = nullptr);

    com::HRESULT Read(void* buffer, com::ULONG count, com::ULONG* read) override;
    com::HRESULT Write(const void* buffer, com::ULONG count, com::ULONG* written) override;
    com::HRESULT Seek(com::LARGE_INTEGER move, com::DWORD origin, com::ULARGE_INTEGER* newPosition) override;
    com::HRESULT SetSize(com::ULARGE_INTEGER newSize) override;
    com::HRESULT CopyTo(com::IStream* destination, com::ULARGE_INTEGER count, com::ULARGE_INTEGER* read,
                        com::ULARGE_INTEGER* written) override;
    com::HRESULT Commit(com::DWORD flags) override;
    com::HRESULT Revert() override;
    com::HRESULT LockRegion(com::ULARGE_INTEGER offset, com::ULARGE_INTEGER count, com::DWORD lockType) override;
    com::HRESULT UnlockRegion(com::ULARGE_INTEGER offset, com::ULARGE_INTEGER count, com::DWORD lockType) override;
    com::HRESULT Stat(com::STATSTG* stat, com::DWORD flags) override;
    com::HRESULT Clone(com::IStream** clone) override;

private:
    // What a call answers when the phone has gone, or nothing while it is there.
    std::optional<com::HRESULT> gone() const;

    std::shared_ptr<PhoneCore> core_;
    FileSystemSlot slot_;
    std::u16string path_;
    std::shared_ptr<const OpenedFile> file_;
    std::optional<FaultRule> breaks_;
    std::mutex mutex_;
    std::uint64_t position_ = 0;
    std::uint64_t delivered_ = 0; // by Read, counted against the break
};

} // namespace emulator
