#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/IAgileObject.h"
#include "platform/com/Implements.h"
#include "platform/com/Stream.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace phone::test {

// A stream that hands every call on to another one. Its QueryInterface answers IStream only a given
// number of times (marshalling asks once and unmarshalling once more), so that either can be made to
// fail; and it notes when, and on which thread, it was first used.
// Thread-safe, and it says so: the runners hand it to their worker as it is.
class GuardedStream : public com::Implements<com::IStream, com::IAgileObject> {
public:
    static constexpr int kAlways = -1;

    explicit GuardedStream(com::ComPtr<com::IStream> inner, int answers = kAlways)
        : inner_(std::move(inner)), answers_(answers)
    {
    }

    // Read by the calling thread during the wait, while the worker may set it.
    std::atomic<bool> used{false};
    // Set by the first user; read once the runner has returned.
    std::chrono::steady_clock::time_point firstUse;
    std::thread::id firstUser;

    com::HRESULT QueryInterface(const com::IID& iid, void** object) override
    {
        if (iid == com::IStream::iid) {
            if (answers_ == 0) {
                *object = nullptr;
                return com::E_NOINTERFACE;
            }
            if (answers_ > 0)
                --answers_;
        }
        return Implements::QueryInterface(iid, object);
    }

    com::HRESULT Read(void* buffer, com::ULONG count, com::ULONG* read) override
    {
        note();
        return inner_->Read(buffer, count, read);
    }
    com::HRESULT Write(const void* buffer, com::ULONG count, com::ULONG* written) override
    {
        note();
        return inner_->Write(buffer, count, written);
    }
    com::HRESULT Seek(com::LARGE_INTEGER move, com::DWORD origin, com::ULARGE_INTEGER* at) override
    {
        note();
        return inner_->Seek(move, origin, at);
    }
    com::HRESULT SetSize(com::ULARGE_INTEGER size) override
    {
        note();
        return inner_->SetSize(size);
    }
    com::HRESULT CopyTo(com::IStream* to, com::ULARGE_INTEGER count, com::ULARGE_INTEGER* read,
                        com::ULARGE_INTEGER* written) override
    {
        note();
        return inner_->CopyTo(to, count, read, written);
    }
    com::HRESULT Commit(com::DWORD flags) override
    {
        note();
        return inner_->Commit(flags);
    }
    com::HRESULT Revert() override
    {
        note();
        return inner_->Revert();
    }
    com::HRESULT LockRegion(com::ULARGE_INTEGER offset, com::ULARGE_INTEGER count, com::DWORD type) override
    {
        note();
        return inner_->LockRegion(offset, count, type);
    }
    com::HRESULT UnlockRegion(com::ULARGE_INTEGER offset, com::ULARGE_INTEGER count, com::DWORD type) override
    {
        note();
        return inner_->UnlockRegion(offset, count, type);
    }
    com::HRESULT Stat(com::STATSTG* stat, com::DWORD flags) override
    {
        note();
        return inner_->Stat(stat, flags);
    }
    com::HRESULT Clone(com::IStream** clone) override
    {
        note();
        return inner_->Clone(clone);
    }

private:
    void note()
    {
        if (used.load())
            return;
        firstUse = std::chrono::steady_clock::now();
        firstUser = std::this_thread::get_id();
        used.store(true);
    }

    com::ComPtr<com::IStream> inner_;
    std::atomic<int> answers_;
};

} // namespace phone::test
