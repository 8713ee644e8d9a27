#pragma once

#include "platform/com/ApartmentChannel.h"
#include "platform/com/ComPtr.h"

#include <memory>

namespace com {

// A counted reference to one interface of an object, with the apartment the object lives in (none for an
// agile object, which any thread may call). It is what marshalling carries between apartments. Its
// reference is released in the object's apartment, wherever the ObjectReference goes.
class ObjectReference {
public:
    ObjectReference() = default;
    ObjectReference(ComPtr<IUnknown> object, const IID& iid, std::shared_ptr<ApartmentChannel> home) noexcept;
    ~ObjectReference() { reset(); }
    ObjectReference(ObjectReference&&) noexcept = default;
    ObjectReference& operator=(ObjectReference&& other) noexcept;
    ObjectReference(const ObjectReference&) = delete;
    ObjectReference& operator=(const ObjectReference&) = delete;

    // Describes `object` (already the interface `iid`) for another apartment: a proxy stands for the
    // object it carries calls to, an agile object for itself, anything else for itself in the calling
    // thread's apartment. CO_E_NOTINITIALIZED when the caller is in no apartment; REGDB_E_IIDNOTREG when
    // the object would need a proxy and none is known for `iid`.
    [[nodiscard]] static HRESULT describe(IUnknown* object, const IID& iid, ObjectReference& reference);

    // The object as interface `wanted` for the calling thread: itself when it is agile or lives in the
    // caller's apartment, otherwise a proxy (E_NOINTERFACE when there is none for that interface).
    [[nodiscard]] HRESULT resolve(const IID& wanted, void** object) const;

    IUnknown* object() const noexcept { return object_.get(); }
    const IID& iid() const noexcept { return iid_; }
    const std::shared_ptr<ApartmentChannel>& home() const noexcept { return home_; }
    explicit operator bool() const noexcept { return static_cast<bool>(object_); }

    void reset() noexcept;

private:
    ComPtr<IUnknown> object_;
    IID iid_{};
    std::shared_ptr<ApartmentChannel> home_;
};

} // namespace com
