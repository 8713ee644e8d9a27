/*
 * Carries calls on the phone's COM interfaces to the apartment that owns the object, with one
 * proxy class for each interface identifier. A method wraps its arguments in a lambda that takes
 * the target object, gives it to forward and returns the HRESULT that comes back. Interface
 * pointers need more, because they belong to one apartment: outgoing ones pass through
 * forwardWithOut, incoming streams through com::InArgument. The PhoneProxies constructor ties each
 * class to its identifier, and the registrations last as long as that object.
 */
#include "PhoneProxies.h"

#include "phone/IPhoneDevice.h"
#include "phone/IPhoneDiagChannel.h"
#include "phone/IPhoneFileSystem2.h"
#include "phone/IPhoneFileSystem3.h"
#include "phone/IPhoneFileUtility.h"
#include "phone/IPhoneNameEnum.h"
#include "platform/com/InterfaceProxy.h"

namespace emulator {

namespace {

using com::BSTR;
using com::BYTE;
using com::HRESULT;
using com::LONG;
using com::ULONG;

// Calls `method` with an out-interface that comes back as a proxy (or the object itself when agile).
template <class Proxy, class Interface, class Target, class Method>
HRESULT forwardWithOut(const Proxy& proxy, Interface** out, Method method)
{
    // Lives on the caller's stack and is captured by reference below, so forwardTo must not return
    // while the body can still run.
    com::OutArgument<Interface> result(out);
    // The body does both steps on the target's side: the method fills the slot, and pack readies
    // the pointer for the trip where that pointer is still valid.
    const HRESULT hr = proxy.forwardTo([&](Target& target) {
        const HRESULT called = method(target, result.slot());
        // After a failed call there is nothing to pack, and the method's own code goes back
        // unchanged.
        if (com::FAILED(called))
            return called;
        const HRESULT packed = result.pack();
        // A successful pack hands back the method's code, not its own, so that a success such as
        // S_FALSE survives: called S_FALSE with packed S_OK gives S_FALSE.
        return com::FAILED(packed) ? packed : called;
    });
    // Covers a trip that failed as well as a method that did, for example RPC_E_DISCONNECTED once
    // the server's loop has ended.
    if (com::FAILED(hr))
        return hr;
    // Runs outside the lambda, back on the calling thread, because the pointer must be made good
    // for this apartment. If it fails the caller sees a failure although the method itself
    // succeeded.
    const HRESULT unpacked = result.unpack();
    return com::FAILED(unpacked) ? unpacked : hr;
}

// Common base of the proxies, there to let the free function forwardWithOut reach the inherited
// forward.
template <class Interface>
class PhoneProxy : public com::InterfaceProxy<Interface> {
public:
    using com::InterfaceProxy<Interface>::InterfaceProxy;

    // Const because forwardWithOut holds the proxy by const reference.
    template <class Body>
    HRESULT forwardTo(Body&& body) const
    {
        // The base depends on the template parameter, so without this-> the member would not be
        // found by name here.
        return this->forward(std::forward<Body>(body));
    }
};

// The numbers in the names count the interface's slots from 0, with IUnknown holding 0 to 2.
// Reserved3 is therefore the first slot after it, GetFileSystemObject is 5, ReadStartupValueA 7,
// SendPhoneCommand 15 and ReadStartupValueB 22. The real order comes from the interface's
// declaration; moving an override here does not change it.
class PhoneDeviceProxy final : public PhoneProxy<phone::IPhoneDevice> {
public:
    using PhoneProxy::PhoneProxy;

    HRESULT Reserved3() override { return com::E_NOTIMPL; }
    HRESULT Reserved4() override { return com::E_NOTIMPL; }
    // The object comes back as a plain IUnknown, so the caller has to query it for the file system
    // interface it wants.
    HRESULT GetFileSystemObject(LONG id, LONG reserved, com::IUnknown** object) override
    {
        // The template arguments are spelled out because Target appears in no parameter of
        // forwardWithOut and cannot be deduced.
        return forwardWithOut<PhoneDeviceProxy, com::IUnknown, phone::IPhoneDevice>(
            *this, object, [&](phone::IPhoneDevice& device, com::IUnknown** slot) {
                return device.GetFileSystemObject(id, reserved, slot);
            });
    }
    HRESULT Reserved6() override { return com::E_NOTIMPL; }
    HRESULT ReadStartupValueA(LONG* value) override
    {
        // The caller's own pointer is passed on, so the device writes straight into the caller's
        // variable, which must live until forward returns.
        return forward([&](phone::IPhoneDevice& device) { return device.ReadStartupValueA(value); });
    }
    HRESULT Reserved8() override { return com::E_NOTIMPL; }
    HRESULT Reserved9() override { return com::E_NOTIMPL; }
    HRESULT Reserved10() override { return com::E_NOTIMPL; }
    HRESULT Reserved11() override { return com::E_NOTIMPL; }
    HRESULT Reserved12() override { return com::E_NOTIMPL; }
    HRESULT Reserved13() override { return com::E_NOTIMPL; }
    HRESULT Reserved14() override { return com::E_NOTIMPL; }
    HRESULT SendPhoneCommand(LONG command, LONG argument1, LONG argument2) override
    {
        // The three numbers travel by reference capture; no copy or conversion is made on the way.
        return forward([&](phone::IPhoneDevice& device) {
            return device.SendPhoneCommand(command, argument1, argument2);
        });
    }
    HRESULT Reserved16() override { return com::E_NOTIMPL; }
    HRESULT Reserved17() override { return com::E_NOTIMPL; }
    HRESULT Reserved18() override { return com::E_NOTIMPL; }
    HRESULT Reserved19() override { return com::E_NOTIMPL; }
    HRESULT Reserved20() override { return com::E_NOTIMPL; }
    HRESULT Reserved21() override { return com::E_NOTIMPL; }
    HRESULT ReadStartupValueB(LONG* value) override
    {
        return forward([&](phone::IPhoneDevice& device) { return device.ReadStartupValueB(value); });
    }
};

// Only slot 6, SendRequest, makes a trip.
class DiagChannelProxy final : public PhoneProxy<phone::IPhoneDiagChannel> {
public:
    using PhoneProxy::PhoneProxy;

    HRESULT Reserved3() override { return com::E_NOTIMPL; }
    HRESULT Reserved4() override { return com::E_NOTIMPL; }
    HRESULT Reserved5() override { return com::E_NOTIMPL; }
    // Both buffers go across as bare pointers and must stay valid for the whole call. The timeout
    // is merely handed to the channel; the proxy does not use it to limit its own wait.
    HRESULT SendRequest(ULONG requestLength, const BYTE* request, LONG flags, LONG reserved, ULONG timeoutMs,
                        ULONG* responseLength, BYTE* response) override
    {
        return forward([&](phone::IPhoneDiagChannel& channel) {
            return channel.SendRequest(requestLength, request, flags, reserved, timeoutMs, responseLength, response);
        });
    }
};

// Serves the enumerators handed out by EnumDirectories, EnumFiles and EnumLinks. Unless such an
// object is agile, the caller can only unpack it while this proxy is registered.
class NameEnumProxy final : public PhoneProxy<phone::IPhoneNameEnum> {
public:
    using PhoneProxy::PhoneProxy;

    // Each call is a trip of its own, and the enumerator's HRESULT is passed back as it is, so a
    // success code other than S_OK still reaches the caller.
    HRESULT Next(LONG count, BSTR* name, LONG* fetched) override
    {
        return forward([&](phone::IPhoneNameEnum& names) { return names.Next(count, name, fetched); });
    }
};

// The methods of IPhoneFileSystem, for its proxy and for the one of IPhoneFileSystem2 that extends it.
template <class Interface>
class FileSystemMethods : public PhoneProxy<Interface> {
public:
    using PhoneProxy<Interface>::PhoneProxy;

    HRESULT MakeDirectory(BSTR path) override
    {
        // The target is taken as Interface and not as IPhoneFileSystem, so the same body serves
        // both proxies. The base is dependent here, hence this->, which the proxies that are not
        // templates can leave out.
        return this->forward([&](Interface& fs) { return fs.MakeDirectory(path); });
    }
    HRESULT RemoveDirectory(BSTR path) override
    {
        return this->forward([&](Interface& fs) { return fs.RemoveDirectory(path); });
    }
    HRESULT DeleteFile(BSTR path) override
    {
        return this->forward([&](Interface& fs) { return fs.DeleteFile(path); });
    }
    HRESULT Reserved6() override { return com::E_NOTIMPL; }
    // The two results travel differently: the enumerator goes through the slot and is unpacked for
    // the caller, while the count is written directly. The count may thus be set even when
    // unpacking fails, so it means something only on success.
    HRESULT EnumDirectories(BSTR directory, phone::IPhoneNameEnum** names, LONG* count) override
    {
        return forwardWithOut<FileSystemMethods, phone::IPhoneNameEnum, Interface>(
            *this, names, [&](Interface& fs, phone::IPhoneNameEnum** slot) {
                return fs.EnumDirectories(directory, slot, count);
            });
    }
    HRESULT EnumFiles(BSTR directory, phone::IPhoneNameEnum** names, LONG* count) override
    {
        return forwardWithOut<FileSystemMethods, phone::IPhoneNameEnum, Interface>(
            *this, names, [&](Interface& fs, phone::IPhoneNameEnum** slot) {
                return fs.EnumFiles(directory, slot, count);
            });
    }
    HRESULT GetFileInfo(BSTR path, ULONG* attributes, ULONG* phoneTime, ULONG* size) override
    {
        return this->forward([&](Interface& fs) { return fs.GetFileInfo(path, attributes, phoneTime, size); });
    }
    HRESULT SetFileInfo(BSTR path, ULONG attributes, ULONG phoneTime) override
    {
        return this->forward([&](Interface& fs) { return fs.SetFileInfo(path, attributes, phoneTime); });
    }
    HRESULT Reserved11() override { return com::E_NOTIMPL; }
    // The stream belongs to the caller's apartment, so it is described on this side and resolved
    // on the other instead of being captured as a pointer.
    HRESULT WriteFile(BSTR path, LONG overwriteAllowed, ULONG attributes, com::IStream* stream) override
    {
        // Must be built before the trip, while still on the thread where the stream pointer is
        // valid.
        const com::InArgument<com::IStream> source(stream);
        // Leaves before anything is forwarded, so the file system never sees a call whose stream
        // could not be described.
        if (com::FAILED(source.described()))
            return source.described();
        return this->forward([&](Interface& fs) {
            com::ComPtr<com::IStream> there;
            // Resolving inside the body gives a pointer fit for the file system's thread; on
            // failure WriteFile is not called.
            if (const HRESULT hr = source.resolve(there); com::FAILED(hr))
                return hr;
            // The reference held by `there` is released when the body ends, still on the target's
            // side. A file system that keeps the stream longer needs a reference of its own.
            return fs.WriteFile(path, overwriteAllowed, attributes, there.get());
        });
    }
    // The bytes flow out through the stream, but the pointer itself comes in from the caller, so
    // it is treated as in WriteFile and not as an out-interface.
    HRESULT ReadFile(BSTR path, LONG* count, com::IStream* stream) override
    {
        const com::InArgument<com::IStream> destination(stream);
        if (com::FAILED(destination.described()))
            return destination.described();
        return this->forward([&](Interface& fs) {
            com::ComPtr<com::IStream> there;
            // On failure ReadFile is not called, so `count` is not written by it.
            if (const HRESULT hr = destination.resolve(there); com::FAILED(hr))
                return hr;
            return fs.ReadFile(path, count, there.get());
        });
    }
    HRESULT IsDirectoryEmpty(BSTR path, LONG* empty) override
    {
        return this->forward([&](Interface& fs) { return fs.IsDirectoryEmpty(path, empty); });
    }
    HRESULT Probe(LONG* result) override
    {
        return this->forward([&](Interface& fs) { return fs.Probe(result); });
    }
    HRESULT GetAvailable(LONG* available) override
    {
        return this->forward([&](Interface& fs) { return fs.GetAvailable(available); });
    }
    HRESULT Reserved17() override { return com::E_NOTIMPL; }
};

class FileSystemProxy final : public FileSystemMethods<phone::IPhoneFileSystem> {
public:
    using FileSystemMethods::FileSystemMethods;
};

// Instantiating the base with IPhoneFileSystem2 makes the inherited methods override and call that
// interface. The methods added here take slots 18 to 25, right after Reserved17.
class FileSystem2Proxy final : public FileSystemMethods<phone::IPhoneFileSystem2> {
public:
    using FileSystemMethods::FileSystemMethods;

    HRESULT CreateLink(BSTR existingPath, BSTR linkPath) override
    {
        // Both arguments are BSTRs, so the compiler would not notice a swap: the existing path
        // goes first, the new link second.
        return forward([&](phone::IPhoneFileSystem2& fs) { return fs.CreateLink(existingPath, linkPath); });
    }
    HRESULT DeleteLink(BSTR path) override
    {
        return forward([&](phone::IPhoneFileSystem2& fs) { return fs.DeleteLink(path); });
    }
    HRESULT EnumLinks(BSTR directory, phone::IPhoneNameEnum** names, LONG* count) override
    {
        return forwardWithOut<FileSystem2Proxy, phone::IPhoneNameEnum, phone::IPhoneFileSystem2>(
            *this, names, [&](phone::IPhoneFileSystem2& fs, phone::IPhoneNameEnum** slot) {
                return fs.EnumLinks(directory, slot, count);
            });
    }
    HRESULT GetExtendedFileInfo(BSTR path, ULONG* mode, ULONG* size, ULONG* linkCount, ULONG* accessTime,
                                ULONG* modificationTime, ULONG* statusChangeTime) override
    {
        // Six pointers of one type follow the path, so their order has to match the interface
        // exactly; a mix-up would compile.
        return forward([&](phone::IPhoneFileSystem2& fs) {
            return fs.GetExtendedFileInfo(path, mode, size, linkCount, accessTime, modificationTime,
                                          statusChangeTime);
        });
    }
    HRESULT Reserved22() override { return com::E_NOTIMPL; }
    HRESULT SetProgress(LONG value) override
    {
        return forward([&](phone::IPhoneFileSystem2& fs) { return fs.SetProgress(value); });
    }
    // Asking for progress is a trip too. While the phone's thread is busy with a transfer it is
    // answered only if that transfer serves waiting calls between its chunks.
    HRESULT GetProgress(LONG* value) override
    {
        return forward([&](phone::IPhoneFileSystem2& fs) { return fs.GetProgress(value); });
    }
    HRESULT IsExtendedFileSystem(LONG* extended) override
    {
        return forward([&](phone::IPhoneFileSystem2& fs) { return fs.IsExtendedFileSystem(extended); });
    }
};

// Does not build on FileSystemMethods: slots 3 to 14, where that class has its file methods, are
// reserved here. Only Probe in slot 15 and PrepareProbe in slot 33 reach the object.
class FileSystem3Proxy final : public PhoneProxy<phone::IPhoneFileSystem3> {
public:
    using PhoneProxy::PhoneProxy;

    HRESULT Reserved3() override { return com::E_NOTIMPL; }
    HRESULT Reserved4() override { return com::E_NOTIMPL; }
    HRESULT Reserved5() override { return com::E_NOTIMPL; }
    HRESULT Reserved6() override { return com::E_NOTIMPL; }
    HRESULT Reserved7() override { return com::E_NOTIMPL; }
    HRESULT Reserved8() override { return com::E_NOTIMPL; }
    HRESULT Reserved9() override { return com::E_NOTIMPL; }
    HRESULT Reserved10() override { return com::E_NOTIMPL; }
    HRESULT Reserved11() override { return com::E_NOTIMPL; }
    HRESULT Reserved12() override { return com::E_NOTIMPL; }
    HRESULT Reserved13() override { return com::E_NOTIMPL; }
    HRESULT Reserved14() override { return com::E_NOTIMPL; }
    HRESULT Probe(LONG* result) override
    {
        return forward([&](phone::IPhoneFileSystem3& fs) { return fs.Probe(result); });
    }
    HRESULT Reserved16() override { return com::E_NOTIMPL; }
    HRESULT Reserved17() override { return com::E_NOTIMPL; }
    HRESULT Reserved18() override { return com::E_NOTIMPL; }
    HRESULT Reserved19() override { return com::E_NOTIMPL; }
    HRESULT Reserved20() override { return com::E_NOTIMPL; }
    HRESULT Reserved21() override { return com::E_NOTIMPL; }
    HRESULT Reserved22() override { return com::E_NOTIMPL; }
    HRESULT Reserved23() override { return com::E_NOTIMPL; }
    HRESULT Reserved24() override { return com::E_NOTIMPL; }
    HRESULT Reserved25() override { return com::E_NOTIMPL; }
    HRESULT Reserved26() override { return com::E_NOTIMPL; }
    HRESULT Reserved27() override { return com::E_NOTIMPL; }
    HRESULT Reserved28() override { return com::E_NOTIMPL; }
    HRESULT Reserved29() override { return com::E_NOTIMPL; }
    HRESULT Reserved30() override { return com::E_NOTIMPL; }
    HRESULT Reserved31() override { return com::E_NOTIMPL; }
    HRESULT Reserved32() override { return com::E_NOTIMPL; }
    // The proxy keeps no state between calls, so any order between this and Probe is left to the
    // object.
    HRESULT PrepareProbe(LONG* result) override
    {
        return forward([&](phone::IPhoneFileSystem3& fs) { return fs.PrepareProbe(result); });
    }
};

// Forwards slots 6, 12, 16, 20 and 21; the slots between them are answered here.
class FileUtilityProxy final : public PhoneProxy<phone::IPhoneFileUtility> {
public:
    using PhoneProxy::PhoneProxy;

    HRESULT Reserved3() override { return com::E_NOTIMPL; }
    HRESULT Reserved4() override { return com::E_NOTIMPL; }
    HRESULT Reserved5() override { return com::E_NOTIMPL; }
    HRESULT OpenFileStream(BSTR path, com::IUnknown** stream, LONG reserved) override
    {
        // The out-pointer is the middle argument, so the lambda puts the slot between the path and
        // `reserved`.
        return forwardWithOut<FileUtilityProxy, com::IUnknown, phone::IPhoneFileUtility>(
            *this, stream, [&](phone::IPhoneFileUtility& utility, com::IUnknown** slot) {
                return utility.OpenFileStream(path, slot, reserved);
            });
    }
    HRESULT Reserved7() override { return com::E_NOTIMPL; }
    HRESULT Reserved8() override { return com::E_NOTIMPL; }
    HRESULT Reserved9() override { return com::E_NOTIMPL; }
    HRESULT Reserved10() override { return com::E_NOTIMPL; }
    HRESULT Reserved11() override { return com::E_NOTIMPL; }
    HRESULT GetLinkTarget(BSTR linkPath, BSTR* target) override
    {
        // A BSTR is not bound to an apartment, so unlike an interface it needs no packing. By COM
        // convention the caller frees the returned string.
        return forward([&](phone::IPhoneFileUtility& utility) { return utility.GetLinkTarget(linkPath, target); });
    }
    HRESULT Reserved13() override { return com::E_NOTIMPL; }
    HRESULT Reserved14() override { return com::E_NOTIMPL; }
    HRESULT Reserved15() override { return com::E_NOTIMPL; }
    HRESULT DeleteTree(BSTR path) override
    {
        return forward([&](phone::IPhoneFileUtility& utility) { return utility.DeleteTree(path); });
    }
    HRESULT Reserved17() override { return com::E_NOTIMPL; }
    HRESULT Reserved18() override { return com::E_NOTIMPL; }
    HRESULT Reserved19() override { return com::E_NOTIMPL; }
    // `count` is the length of `bytes`, which must stay readable until the call returns.
    HRESULT PutItemFile(BSTR path, LONG count, const BYTE* bytes) override
    {
        return forward([&](phone::IPhoneFileUtility& utility) { return utility.PutItemFile(path, count, bytes); });
    }
    // Here `count` is a pointer, unlike in PutItemFile, so the utility can write a length back
    // through it.
    HRESULT GetItemFile(BSTR path, LONG* count, BYTE* buffer) override
    {
        return forward([&](phone::IPhoneFileUtility& utility) { return utility.GetItemFile(path, count, buffer); });
    }
};

// The identifier must be that of the interface Proxy implements; nothing here checks the pair.
// Holding each registration by unique_ptr keeps it at one address when the vector grows.
template <class Proxy>
void add(std::vector<std::unique_ptr<com::ProxyRegistration>>& registrations, const com::IID& iid)
{
    registrations.push_back(std::make_unique<com::ProxyRegistration>(iid, &com::makeProxy<Proxy>));
}

} // namespace

// IPhoneFileSystem2 has an entry of its own although it extends IPhoneFileSystem, because lookup
// goes by identifier. If a later add throws, the vector destroys the registrations already made.
PhoneProxies::PhoneProxies()
{
    add<PhoneDeviceProxy>(registrations_, phone::IPhoneDevice::iid);
    add<DiagChannelProxy>(registrations_, phone::IPhoneDiagChannel::iid);
    add<NameEnumProxy>(registrations_, phone::IPhoneNameEnum::iid);
    add<FileSystemProxy>(registrations_, phone::IPhoneFileSystem::iid);
    add<FileSystem2Proxy>(registrations_, phone::IPhoneFileSystem2::iid);
    add<FileSystem3Proxy>(registrations_, phone::IPhoneFileSystem3::iid);
    add<FileUtilityProxy>(registrations_, phone::IPhoneFileUtility::iid);
}

} // namespace emulator
