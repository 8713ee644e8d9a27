/*
 * Carries one interface reference between threads. The marshalling call describes the object in
 * the caller's apartment and hides that description in a MarshalPacket over an empty memory block.
 * The unmarshalling call takes the description back out and resolves it for its own thread. The
 * reference travels as a C++ object, never as bytes of the stream.
 */
#include "platform/com/Marshal.h"

#include "platform/com/Apartment.h"
#include "platform/com/MarshalPacket.h"

#include <atomic>
#include <new>

namespace com {

namespace {

std::atomic<HRESULT> pendingMarshalFailure{S_OK};

} // namespace

HRESULT CoMarshalInterThreadInterfaceInStream(const IID& iid, IUnknown* object, IStream** packet)
{
    if (!packet)
        return E_INVALIDARG;
    *packet = nullptr;
    if (!object)
        return E_INVALIDARG;
    if (!isApartmentInitialized())
        return CO_E_NOTINITIALIZED;
    // exchange() uses up the injected failure, so it hits one call only. Calls refused by the
    // checks above leave it pending.
    if (const HRESULT injected = pendingMarshalFailure.exchange(S_OK); FAILED(injected))
        return injected;
    ComPtr<IUnknown> asked;
    if (const HRESULT hr = object->QueryInterface(iid, asked.putVoid()); FAILED(hr))
        return hr;
    ObjectReference reference;
    if (const HRESULT hr = ObjectReference::describe(asked.get(), iid, reference); FAILED(hr))
        return hr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (!block)
        return E_OUTOFMEMORY;
    std::shared_ptr<HGlobalStream::Shared> shared;
    try {
        shared = std::make_shared<HGlobalStream::Shared>(block);
        shared->freeWithLastStream();
        *packet = make<MarshalPacket>(shared, std::move(reference)).detach();
    } catch (const std::bad_alloc&) {
        // Once `shared` exists it answers for the block, so freeing it here as well would free it
        // twice.
        if (!shared)
            GlobalFree(block);
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CoGetInterfaceAndReleaseStream(IStream* packet, const IID& iid, void** object)
{
    if (!object) {
        if (packet)
            packet->Release();
        return E_INVALIDARG;
    }
    *object = nullptr;
    if (!packet)
        return E_INVALIDARG;
    ComPtr<IStream> owned;
    // Adopts the caller's reference, so each return below releases the packet.
    owned.attach(packet);
    if (!isApartmentInitialized())
        return CO_E_NOTINITIALIZED;
    auto* ours = dynamic_cast<MarshalPacket*>(packet);
    if (!ours)
        return E_INVALIDARG;
    const ObjectReference reference = ours->take();
    if (!reference)
        return CO_E_OBJNOTCONNECTED;
    return reference.resolve(iid, object);
}

void failNextMarshal(HRESULT hr) { pendingMarshalFailure.store(hr); }

} // namespace com
