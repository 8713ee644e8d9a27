/*
 * Supplies proxies for two interfaces and picks the maker for one by its id. A stream method wraps
 * the real call in a lambda taking the target stream and hands it to the inherited forward, whose
 * HRESULT comes back to the caller. Numbers and buffer pointers pass through unchanged, while the
 * interface pointers in CopyTo and Clone go through InArgument and OutArgument. The lambdas
 * capture by reference, so they are usable only until the method returns.
 */
#include "platform/com/StandardProxies.h"

#include "platform/com/InterfaceProxy.h"
#include "platform/com/Stream.h"

namespace com {

namespace {

// Adds no methods: IUnknown declares nothing beyond the three basic ones, so the base has to
// provide them.
class UnknownProxy final : public InterfaceProxy<IUnknown> {
public:
    using InterfaceProxy::InterfaceProxy;
};

class StreamProxy final : public InterfaceProxy<IStream> {
public:
    using InterfaceProxy::InterfaceProxy;

    HRESULT Read(void* buffer, ULONG count, ULONG* read) override
    {
        return forward([&](IStream& stream) { return stream.Read(buffer, count, read); });
    }
    HRESULT Write(const void* buffer, ULONG count, ULONG* written) override
    {
        return forward([&](IStream& stream) { return stream.Write(buffer, count, written); });
    }
    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override
    {
        return forward([&](IStream& stream) { return stream.Seek(move, origin, newPosition); });
    }
    HRESULT SetSize(ULARGE_INTEGER newSize) override
    {
        return forward([&](IStream& stream) { return stream.SetSize(newSize); });
    }
    HRESULT CopyTo(IStream* destination, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                   ULARGE_INTEGER* written) override
    {
        // The destination is an interface pointer too, so it is described before the call; a
        // failure here returns without forwarding anything.
        const InArgument<IStream> target(destination);
        if (FAILED(target.described()))
            return target.described();
        return forward([&](IStream& stream) {
            // Holds the resolved destination for the length of the copy and lets go of it when the
            // lambda ends.
            ComPtr<IStream> there;
            if (const HRESULT hr = target.resolve(there); FAILED(hr))
                return hr;
            return stream.CopyTo(there.get(), count, read, written);
        });
    }
    HRESULT Commit(DWORD flags) override
    {
        return forward([&](IStream& stream) { return stream.Commit(flags); });
    }
    HRESULT Revert() override
    {
        return forward([&](IStream& stream) { return stream.Revert(); });
    }
    HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD lockType) override
    {
        return forward([&](IStream& stream) { return stream.LockRegion(offset, count, lockType); });
    }
    HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD lockType) override
    {
        return forward([&](IStream& stream) { return stream.UnlockRegion(offset, count, lockType); });
    }
    HRESULT Stat(STATSTG* stat, DWORD flags) override
    {
        return forward([&](IStream& stream) { return stream.Stat(stat, flags); });
    }
    HRESULT Clone(IStream** clone) override
    {
        OutArgument<IStream> result(clone);
        // The new stream goes into the slot of `result` and is packed inside the same lambda, but
        // only once Clone has succeeded.
        const HRESULT hr = forward([&](IStream& stream) {
            const HRESULT cloned = stream.Clone(result.slot());
            return FAILED(cloned) ? cloned : result.pack();
        });
        // Unpacking is the last step, back outside the lambda; a failure in any earlier step skips
        // it.
        return FAILED(hr) ? hr : result.unpack();
    }
};

} // namespace

// Ids are matched exactly, with no regard to inheritance: the id of ISequentialStream gives null
// although IStream derives from it.
ProxyMaker standardProxyMaker(const IID& iid) noexcept
{
    if (iid == IUnknown::iid)
        return &makeProxy<UnknownProxy>;
    if (iid == IStream::iid)
        return &makeProxy<StreamProxy>;
    return nullptr;
}

} // namespace com
