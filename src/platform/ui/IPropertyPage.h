#pragma once

#include "platform/com/IUnknown.h"
#include "platform/ui/Geometry.h"
#include "platform/win/Types.h"

namespace desktop {
class Desktop;
}

namespace ui {

// What a page tells its frame of itself. The texts are allocated with CoTaskMemAlloc and freed by the
// frame; the size is in pixels.
struct PROPPAGEINFO {
    com::ULONG cb = sizeof(PROPPAGEINFO);
    char16_t* pszTitle = nullptr;
    SIZE size{};
    char16_t* pszDocString = nullptr;
    char16_t* pszHelpFile = nullptr;
    com::DWORD dwHelpContext = 0;
};

// Status a page reports to its frame.
inline constexpr com::DWORD PROPPAGESTATUS_DIRTY = 0x01;
inline constexpr com::DWORD PROPPAGESTATUS_VALIDATE = 0x02;

// The frame's side of a property page, in the PC's slot order, and one slot of ours after them: the
// desktop on which the frame is shown, where the page's window goes too.
struct IPropertyPageSite : com::IUnknown {
    static constexpr com::IID iid{0xB196B28C, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

    [[nodiscard]] virtual com::HRESULT OnStatusChange(com::DWORD flags) = 0;
    [[nodiscard]] virtual com::HRESULT GetLocaleID(com::DWORD* locale) = 0;
    [[nodiscard]] virtual com::HRESULT GetPageContainer(com::IUnknown** container) = 0;
    [[nodiscard]] virtual com::HRESULT TranslateAccelerator(const void* message) = 0;
    virtual desktop::Desktop& desktop() = 0;

protected:
    ~IPropertyPageSite() = default;
};

// A property page as a frame drives it: given its site and the objects it edits, activated in a
// window of the frame, shown, moved, applied and deactivated, in the PC's slot order.
struct IPropertyPage : com::IUnknown {
    static constexpr com::IID iid{0xB196B28D, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

    // Null lets go of the site.
    [[nodiscard]] virtual com::HRESULT SetPageSite(IPropertyPageSite* site) = 0;
    // Makes the page's window as a child of `parent` at `position`; E_UNEXPECTED without a site.
    [[nodiscard]] virtual com::HRESULT Activate(win::HWND parent, const RECT* position, com::BOOL modal) = 0;
    [[nodiscard]] virtual com::HRESULT Deactivate() = 0;
    [[nodiscard]] virtual com::HRESULT GetPageInfo(PROPPAGEINFO* info) = 0;
    // The objects the page edits; 0 lets go of them.
    [[nodiscard]] virtual com::HRESULT SetObjects(com::ULONG count, com::IUnknown** objects) = 0;
    [[nodiscard]] virtual com::HRESULT Show(com::UINT command) = 0;
    [[nodiscard]] virtual com::HRESULT Move(const RECT* position) = 0;
    // S_OK when the page holds changes not applied yet, S_FALSE otherwise.
    [[nodiscard]] virtual com::HRESULT IsPageDirty() = 0;
    [[nodiscard]] virtual com::HRESULT Apply() = 0;
    [[nodiscard]] virtual com::HRESULT Help(const char16_t* helpDirectory) = 0;
    [[nodiscard]] virtual com::HRESULT TranslateAccelerator(const void* message) = 0;

protected:
    ~IPropertyPage() = default;
};

} // namespace ui
