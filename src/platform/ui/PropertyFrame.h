#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/IUnknown.h"
#include "platform/ui/IPropertyPage.h"
#include "platform/win/Types.h"

#include <functional>
#include <span>
#include <string>

namespace desktop {
class Desktop;
}

namespace ui {

// How the frame finds a page's class factory (a module's DllGetClassObject).
using ClassObjectGetter = std::function<com::HRESULT(const com::CLSID& clsid, const com::IID& iid, void** object)>;

// The property frame a control's properties verb opens: one tab for each page class, in a modal property
// sheet titled `caption` on `desktop`, owned by `owner`. Each page object is made by its class factory,
// given a site of the frame and `objects`, activated inside its tab when the tab is first shown, applied
// when the sheet is accepted and deactivated when it closes. Answers the sheet's end (IDOK or IDCANCEL)
// in `result`, and a failure, with nothing shown, when a page cannot be made.
[[nodiscard]] com::HRESULT OleCreatePropertyFrame(desktop::Desktop& desktop, win::HWND owner,
                                                  const std::u16string& caption,
                                                  std::span<com::IUnknown* const> objects,
                                                  std::span<const com::CLSID> pageClasses,
                                                  const ClassObjectGetter& getClassObject, int* result = nullptr);

// The site the frame gives each page: it reports no status change, locale 0 and no page container, and
// hands the page `desktop` to make its window on. A host that drives a page itself gives it the same.
[[nodiscard]] com::ComPtr<IPropertyPageSite> makeDesktopPageSite(desktop::Desktop& desktop);

} // namespace ui
