/*
 * Creates error-information objects and keeps one current object per thread. A failing callee
 * typically calls CreateErrorInfo, fills the object through its setters, queries it for IErrorInfo
 * and passes that to SetErrorInfo; the caller then collects it on the same thread with
 * GetErrorInfo, which also clears the slot. The slot needs no lock because it is thread-local,
 * while the objects have their own mutex.
 */
#include "platform/com/ErrorInfo.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Implements.h"

#include <mutex>
#include <new>

namespace com {

namespace {

// Error information may be created on one thread and read on another, hence the lock.
class ErrorInformation : public Implements<IErrorInfo, ICreateErrorInfo> {
public:
    HRESULT GetGUID(GUID* guid) override
    {
        if (!guid)
            return E_INVALIDARG;
        std::lock_guard lock(mutex_);
        *guid = guid_;
        return S_OK;
    }

    HRESULT GetSource(BSTR* source) override { return get(source_, source); }
    HRESULT GetDescription(BSTR* description) override { return get(description_, description); }
    HRESULT GetHelpFile(BSTR* helpFile) override { return get(helpFile_, helpFile); }

    HRESULT GetHelpContext(DWORD* helpContext) override
    {
        if (!helpContext)
            return E_INVALIDARG;
        std::lock_guard lock(mutex_);
        *helpContext = helpContext_;
        return S_OK;
    }

    HRESULT SetGUID(const GUID& guid) override
    {
        std::lock_guard lock(mutex_);
        guid_ = guid;
        return S_OK;
    }

    HRESULT SetSource(const char16_t* source) override { return set(source_, source); }
    HRESULT SetDescription(const char16_t* description) override { return set(description_, description); }
    HRESULT SetHelpFile(const char16_t* helpFile) override { return set(helpFile_, helpFile); }

    HRESULT SetHelpContext(DWORD helpContext) override
    {
        std::lock_guard lock(mutex_);
        helpContext_ = helpContext;
        return S_OK;
    }

private:
    // Gives the caller its own copy, made under the lock so that a concurrent setter cannot
    // replace the text halfway. On failure the out-pointer stays null.
    HRESULT get(const Bstr& field, BSTR* out)
    {
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        try {
            std::lock_guard lock(mutex_);
            *out = field.copy();
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

    HRESULT set(Bstr& field, const char16_t* text)
    {
        try {
            // Copied before the lock is taken, so other threads do not wait on the allocation, and
            // a failed one leaves the old text in place.
            Bstr copy(text);
            std::lock_guard lock(mutex_);
            field = std::move(copy);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

    std::mutex mutex_;
    GUID guid_{};
    Bstr source_;
    Bstr description_;
    Bstr helpFile_;
    DWORD helpContext_ = 0;
};

// The slot owns one reference, which is released when the object is replaced or the thread ends.
ComPtr<IErrorInfo>& currentErrorInfo()
{
    thread_local ComPtr<IErrorInfo> current;
    return current;
}

} // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** created)
{
    if (!created)
        return E_INVALIDARG;
    *created = nullptr;
    try {
        *created = make<ErrorInformation>().detach();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info)
{
    if (reserved != 0)
        return E_INVALIDARG;
    // The explicit constructor adds a reference, so the caller keeps and must still release its
    // own. The previous object is released here, and null simply empties the slot.
    currentErrorInfo() = ComPtr<IErrorInfo>(info);
    return S_OK;
}

HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info)
{
    if (!info)
        return E_INVALIDARG;
    *info = nullptr;
    // Tested after the out-pointer is nulled, so the caller reads null on this failure too. The
    // current error information is left in place.
    if (reserved != 0)
        return E_INVALIDARG;
    *info = currentErrorInfo().detach();
    // The slot's reference moved to the caller without a change in the count, so a second call in
    // a row answers S_FALSE.
    return *info ? S_OK : S_FALSE;
}

} // namespace com
