/*
 * Joins a COM object and a window in one reference-counted control. Automation calls go on to the
 * derived control's dispatch table, events go out through one connection point, and repaint and
 * modification reports go to the client site when there is one. The nested Embedding passes its
 * calls to the control, so a host may hold either interface and still keep the same object alive.
 * A host sets the site before CreateControl if the window is to get the ambient size.
 */
#include "platform/ui/ControlBase.h"

#include "platform/win/Input.h"
#include "platform/win/Messages.h"

#include <stdexcept>

namespace ui {

ControlBase::~ControlBase() = default;

com::HRESULT ControlBase::QueryInterface(const com::IID& iid, void** object)
{
    if (!object)
        return com::E_POINTER;
    *object = nullptr;
    // IUnknown is inherited more than once, so the cast has to name a path. It must stay the same
    // path, because COM compares IUnknown pointers to tell whether two interfaces belong to one
    // object.
    if (iid == com::IUnknown::iid)
        *object = static_cast<com::IUnknown*>(static_cast<com::IDispatch*>(this));
    else if (iid == com::IDispatch::iid || iid == automation_)
        *object = static_cast<com::IDispatch*>(this);
    else if (iid == com::IConnectionPointContainer::iid)
        *object = static_cast<com::IConnectionPointContainer*>(this);
    else if (iid == IOleEmbedding::iid)
        *object = static_cast<IOleEmbedding*>(&embedding_);
    else if (com::IUnknown* other = findInterface(iid))
        *object = other;
    if (!*object)
        return com::E_NOINTERFACE;
    // The reference is counted on the control whichever interface was found. An object that
    // findInterface returns must therefore release into this same count.
    AddRef();
    return com::S_OK;
}

com::ULONG ControlBase::AddRef() { return references_.fetch_add(1, std::memory_order_relaxed) + 1; }

com::ULONG ControlBase::Release()
{
    // Release ordering publishes this thread's writes, and acquire ordering lets the thread that
    // drops the last reference see them before it deletes.
    const com::ULONG remaining = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (remaining == 0)
        delete this;
    // The local copy is returned because the members may be gone by now.
    return remaining;
}

com::HRESULT ControlBase::GetTypeInfoCount(com::UINT* count)
{
    if (!count)
        return com::E_POINTER;
    *count = 0;
    return com::S_OK;
}

com::HRESULT ControlBase::GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo** typeInfo)
{
    if (typeInfo)
        *typeInfo = nullptr;
    return com::E_NOTIMPL;
}

com::HRESULT ControlBase::GetIDsOfNames(const com::IID& reserved, const char16_t* const* names, com::UINT count,
                                        com::LCID, com::DISPID* ids)
{
    // The locale is not passed on: names are looked up the same way for all locales.
    return dispatchTable().getIDsOfNames(reserved, names, count, ids);
}

com::HRESULT ControlBase::Invoke(com::DISPID member, const com::IID& reserved, com::LCID, com::WORD flags,
                                 com::DISPPARAMS* params, com::VARIANT* result, com::EXCEPINFO* exception,
                                 com::UINT* argumentError)
{
    // A host that lets go of the control from an event handler during the call must not destroy it under
    // the call: the last reference goes when the call is over.
    const com::ComPtr<ControlBase> hold(this);
    return dispatchTable().invoke(member, reserved, flags, params, result, exception, argumentError);
}

com::HRESULT ControlBase::EnumConnectionPoints(com::IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return com::E_NOTIMPL;
}

com::HRESULT ControlBase::FindConnectionPoint(const com::IID& events, com::IConnectionPoint** point)
{
    return com::findConnectionPoint({&events_}, events, point);
}

void ControlBase::SetClientSite(ClientSite* site) { site_ = com::ComPtr<ClientSite>(site); }

desktop::Desktop& ControlBase::desktop() const
{
    if (!site_)
        throw std::logic_error("the control has no client site");
    return site_->desktop();
}

win::HWND ControlBase::CreateControl(win::HWND parent, int id)
{
    win::HWND window = create(parent, id);
    // Sized only after creation, so that the window exists when the new size reaches OnSize.
    // Without a site the window keeps the size it had.
    if (window && site_) {
        const SIZE size = site_->ambientSize();
        MoveWindow(0, 0, size.cx, size.cy);
    }
    return window;
}

void ControlBase::InvalidateControl()
{
    // Counted even when there is no site to tell.
    ++repaintRequests_;
    if (site_)
        site_->onInvalidate();
}

void ControlBase::SetModifiedFlag(bool modified)
{
    modified_ = modified;
    // Clearing the flag is silent; only marking is reported.
    if (modified && site_)
        site_->onModified();
}

void ControlBase::SetCapture() { win::SetCapture(hwnd()); }

void ControlBase::ReleaseCapture()
{
    // Capture held by another window is left alone.
    if (HasCapture())
        win::ReleaseCapture();
}

// The first test matters: without a window, hwnd() is null and would equal the null that
// GetCapture gives when nobody has the capture.
bool ControlBase::HasCapture() const { return hwnd() && win::GetCapture() == hwnd(); }

void ControlBase::SetCursor(win::CursorId cursor) { win::SetCursor(win::LoadCursorW(nullptr, cursor)); }

// The control keeps no count of its own, so each begin needs its matching end.
void ControlBase::BeginWaitCursor() { win::DoWaitCursor(1); }

void ControlBase::EndWaitCursor() { win::DoWaitCursor(-1); }

void ControlBase::RestoreWaitCursor() { win::DoWaitCursor(0); }

void ControlBase::FireEvent(com::DISPID dispid, std::span<const com::Variant> arguments)
{
    events_.fire(dispid, arguments);
}

void ControlBase::FireEvent(com::DISPID dispid, std::initializer_list<com::Variant> arguments)
{
    events_.fire(dispid, arguments);
}

com::HRESULT ControlBase::Embedding::QueryInterface(const com::IID& iid, void** object)
{
    // Asking the control keeps COM identity: from this interface a host reaches the same IUnknown
    // as from any other.
    return control_.QueryInterface(iid, object);
}

com::ULONG ControlBase::Embedding::AddRef() { return control_.AddRef(); }

com::ULONG ControlBase::Embedding::Release() { return control_.Release(); }

com::HRESULT ControlBase::Embedding::SetClientSite(ClientSite* site)
{
    control_.SetClientSite(site);
    return com::S_OK;
}

com::HRESULT ControlBase::Embedding::CreateControl(win::HWND parent, int id, win::HWND* window)
{
    if (!window)
        return com::E_POINTER;
    *window = control_.CreateControl(parent, id);
    // On failure the caller's handle has already been set to null.
    return *window ? com::S_OK : com::E_FAIL;
}

com::HRESULT ControlBase::Embedding::GetWindow(win::HWND* window)
{
    if (!window)
        return com::E_POINTER;
    *window = control_.hwnd();
    return *window ? com::S_OK : com::E_FAIL;
}

com::IUnknown* ControlBase::findInterface(const com::IID&) { return nullptr; }

void ControlBase::OnSize(int, int) {}

win::LRESULT ControlBase::windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (message == win::WM_SIZE) {
        // The width is in the low word and the height in the high word: 0x00F00140 is 320 by 240.
        // A derived windowProc has to pass WM_SIZE on to here, or OnSize is not called.
        OnSize(win::LOWORD(static_cast<std::uintptr_t>(lParam)), win::HIWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
    }
    return PlacedWindow::windowProc(message, wParam, lParam);
}

} // namespace ui
