#pragma once

#include "platform/com/IUnknown.h"
#include "platform/win/Types.h"

namespace ui {

struct ClientSite;

// How a host embeds a control that it knows only as a COM object (created through a class factory): it
// hands the control its client site, has it make its window inside one of the host's windows, and finds
// that window again. Every call belongs to the thread that creates the window.
struct IOleEmbedding : com::IUnknown {
    static constexpr com::IID iid{0x3C8A41E7, 0x52B0, 0x4D19, {0x9E, 0x06, 0x7A, 0x4F, 0x21, 0xC3, 0x58, 0xB2}};

    // Replaces the client site (null: none); the control keeps a reference to it.
    [[nodiscard]] virtual com::HRESULT SetClientSite(ClientSite* site) = 0;
    // Makes the control's window as child `id` of `parent` (null: a top-level window), sized to the site's
    // ambient size when there is a site. E_POINTER for a null `window`; E_FAIL, with a null window, when it
    // cannot be made (the control has one already, or `parent` is not a window).
    [[nodiscard]] virtual com::HRESULT CreateControl(win::HWND parent, int id, win::HWND* window) = 0;
    // The control's window; E_FAIL, with a null window, while it has none.
    [[nodiscard]] virtual com::HRESULT GetWindow(win::HWND* window) = 0;

protected:
    ~IOleEmbedding() = default;
};

} // namespace ui
