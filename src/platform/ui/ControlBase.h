#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchTable.h"
#include "platform/ui/ClientSite.h"
#include "platform/ui/IOleEmbedding.h"
#include "platform/ui/PlacedWindow.h"
#include "platform/win/Cursor.h"

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <type_traits>

namespace ui {

// The base of an embeddable control: a COM object with an automation interface (IDispatch over the
// derived control's member table), one outgoing event interface and the embedding interface, and the
// window the control draws in. The host gives it a client site, through which the control reaches its desktop and reports repaint
// requests and modifications, and resizes it with MoveWindow, which reaches OnSize.
//
// Created with com::make and destroyed by its last Release, on the thread that created its window.
class ControlBase : public PlacedWindow, public com::IDispatch, public com::IConnectionPointContainer {
public:
    ~ControlBase() override;

    // IUnknown, IDispatch, the automation interface, IConnectionPointContainer and IOleEmbedding, and
    // whatever the derived control adds through findInterface (persistence, IOleObject and the like).
    [[nodiscard]] com::HRESULT QueryInterface(const com::IID& iid, void** object) override;
    com::ULONG AddRef() override;
    com::ULONG Release() override;

    // The base offers no type information; a control with a type library overrides these.
    [[nodiscard]] com::HRESULT GetTypeInfoCount(com::UINT* count) override;
    [[nodiscard]] com::HRESULT GetTypeInfo(com::UINT index, com::LCID locale, com::ITypeInfo** typeInfo) override;
    [[nodiscard]] com::HRESULT GetIDsOfNames(const com::IID& reserved, const char16_t* const* names, com::UINT count,
                                             com::LCID locale, com::DISPID* ids) override;
    [[nodiscard]] com::HRESULT Invoke(com::DISPID member, const com::IID& reserved, com::LCID locale, com::WORD flags,
                                      com::DISPPARAMS* params, com::VARIANT* result, com::EXCEPINFO* exception,
                                      com::UINT* argumentError) override;

    // E_NOTIMPL.
    [[nodiscard]] com::HRESULT EnumConnectionPoints(com::IEnumConnectionPoints** points) override;
    // The point of the event interface.
    [[nodiscard]] com::HRESULT FindConnectionPoint(const com::IID& events, com::IConnectionPoint** point) override;

    // Replaces the client site (null: none), keeping a reference.
    void SetClientSite(ClientSite* site);
    ClientSite* GetClientSite() const noexcept { return site_.get(); }
    // The client site's desktop; throws std::logic_error when the control has no site.
    desktop::Desktop& desktop() const;

    // Creates the control's window (WM_CREATE reaches the derived control) and, when there is a client
    // site, sizes it to the site's ambient size. Null when the window cannot be created.
    win::HWND CreateControl(win::HWND parent = nullptr, int id = 0);

    // Asks for a repaint: counted, and told to the client site.
    void InvalidateControl();
    std::size_t repaintRequests() const noexcept { return repaintRequests_; }

    // Marking the control modified tells the client site, each time.
    void SetModifiedFlag(bool modified = true);
    bool IsModified() const noexcept { return modified_; }

    // Mouse capture for the control's window.
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const;

    // Shows a standard cursor (IDC_ARROW, IDC_SIZEWE, IDC_WAIT).
    void SetCursor(win::CursorId cursor);
    // The wait cursor, counted: the last end brings back the cursor from before the first begin.
    void BeginWaitCursor();
    void EndWaitCursor();
    // Shows the wait cursor again during a wait, after something else set the cursor.
    void RestoreWaitCursor();

    // Raises an event on every advised sink, with the arguments in declaration order.
    void FireEvent(com::DISPID dispid, std::span<const com::Variant> arguments = {});
    void FireEvent(com::DISPID dispid, std::initializer_list<com::Variant> arguments);

protected:
    // `automation` is the IID of the control's automation interface, `Events` its event interface.
    template <class Events>
    ControlBase(const com::IID& automation, std::type_identity<Events> events)
        : automation_(automation), events_(*this, events)
    {
    }

    // The members of the automation interface.
    virtual const com::DispatchTable& dispatchTable() const = 0;
    // Another interface of the derived control, without a reference added; null when there is none.
    virtual com::IUnknown* findInterface(const com::IID& iid);
    // The new client size after every WM_SIZE.
    virtual void OnSize(int cx, int cy);

    win::LRESULT windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;

private:
    // The embedding interface, answered for the control itself: it shares the control's identity and
    // reference count, and calls the control's members of the same names.
    class Embedding final : public IOleEmbedding {
    public:
        explicit Embedding(ControlBase& control) : control_(control) {}
        [[nodiscard]] com::HRESULT QueryInterface(const com::IID& iid, void** object) override;
        com::ULONG AddRef() override;
        com::ULONG Release() override;
        [[nodiscard]] com::HRESULT SetClientSite(ClientSite* site) override;
        [[nodiscard]] com::HRESULT CreateControl(win::HWND parent, int id, win::HWND* window) override;
        [[nodiscard]] com::HRESULT GetWindow(win::HWND* window) override;

    private:
        ControlBase& control_;
    };

    std::atomic<com::ULONG> references_{1};
    Embedding embedding_{*this};
    com::IID automation_;
    com::ConnectionPoint events_;
    com::ComPtr<ClientSite> site_;
    std::size_t repaintRequests_ = 0;
    bool modified_ = false;
};

} // namespace ui
