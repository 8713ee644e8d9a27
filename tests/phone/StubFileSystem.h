#pragma once

#include "phone/IPhoneFileSystem.h"
#include "platform/com/IAgileObject.h"
#include "platform/com/Implements.h"

#include <atomic>
#include <stdexcept>

namespace phone::test {

// A file system that is no phone at all: it counts the calls that reach it and answers E_NOTIMPL, or,
// for the transfers, throws something that is not a COM error. Its QueryInterface answers
// IPhoneFileSystem only a given number of times (marshalling asks once and unmarshalling once more).
// Thread-safe, and it says so: the runners hand it to their worker as it is.
class StubFileSystem : public com::Implements<IPhoneFileSystem, com::IAgileObject> {
public:
    static constexpr int kAlways = -1;
    enum class Transfers { answer, throwNonComError };

    explicit StubFileSystem(int answers, Transfers transfers = Transfers::answer)
        : answers_(answers), transfers_(transfers)
    {
    }

    std::atomic<int> calls{0};

    com::HRESULT QueryInterface(const com::IID& iid, void** object) override
    {
        if (iid == IPhoneFileSystem::iid) {
            if (answers_ == 0) {
                *object = nullptr;
                return com::E_NOINTERFACE;
            }
            if (answers_ > 0)
                --answers_;
        }
        return Implements::QueryInterface(iid, object);
    }

    com::HRESULT MakeDirectory(com::BSTR) override { return called(); }
    com::HRESULT RemoveDirectory(com::BSTR) override { return called(); }
    com::HRESULT DeleteFile(com::BSTR) override { return called(); }
    com::HRESULT Reserved6() override { return called(); }
    com::HRESULT EnumDirectories(com::BSTR, IPhoneNameEnum**, com::LONG*) override { return called(); }
    com::HRESULT EnumFiles(com::BSTR, IPhoneNameEnum**, com::LONG*) override { return called(); }
    com::HRESULT GetFileInfo(com::BSTR, com::ULONG*, com::ULONG*, com::ULONG*) override { return called(); }
    com::HRESULT SetFileInfo(com::BSTR, com::ULONG, com::ULONG) override { return called(); }
    com::HRESULT Reserved11() override { return called(); }
    com::HRESULT WriteFile(com::BSTR, com::LONG, com::ULONG, com::IStream*) override { return transfer(); }
    com::HRESULT ReadFile(com::BSTR, com::LONG*, com::IStream*) override { return transfer(); }
    com::HRESULT IsDirectoryEmpty(com::BSTR, com::LONG*) override { return called(); }
    com::HRESULT Probe(com::LONG*) override { return called(); }
    com::HRESULT GetAvailable(com::LONG*) override { return called(); }
    com::HRESULT Reserved17() override { return called(); }

private:
    com::HRESULT called()
    {
        ++calls;
        return com::E_NOTIMPL;
    }

    com::HRESULT transfer()
    {
        ++calls;
        if (transfers_ == Transfers::throwNonComError)
            throw std::runtime_error("the link went away");
        return com::E_NOTIMPL;
    }

    std::atomic<int> answers_;
    Transfers transfers_;
};

} // namespace phone::test
