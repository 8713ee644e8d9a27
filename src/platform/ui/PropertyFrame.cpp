/*
 * Runs COM property pages as tabs of a PropertySheet. OleCreatePropertyFrame makes each page
 * object through its class factory, gives it the shared site and the objects, and wraps it in a
 * FramedPage. The sheet is built only after the last page has succeeded, so a failure on the way
 * shows nothing. From then on the sheet's page handlers drive the page objects, and the FramedPage
 * destructor detaches them.
 */
#include "platform/ui/PropertyFrame.h"

#include "platform/com/ComPtr.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/Implements.h"
#include "platform/com/TaskMemory.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/IPropertyPage.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"

#include <memory>
#include <vector>

namespace ui {

namespace {

class FrameSite final : public com::Implements<IPropertyPageSite> {
public:
    explicit FrameSite(desktop::Desktop& desktop) : desktop_(desktop) {}

    com::HRESULT OnStatusChange(com::DWORD) override { return com::S_OK; }
    com::HRESULT GetLocaleID(com::DWORD* locale) override
    {
        if (!locale)
            return com::E_POINTER;
        *locale = 0;
        return com::S_OK;
    }
    com::HRESULT GetPageContainer(com::IUnknown** container) override
    {
        // The out pointer is cleared even though the call fails, so a caller does not read a stale
        // container.
        if (container)
            *container = nullptr;
        return com::E_NOTIMPL;
    }
    // S_FALSE tells the page that the site did not handle the key.
    com::HRESULT TranslateAccelerator(const void*) override { return com::S_FALSE; }
    desktop::Desktop& desktop() override { return desktop_; }

private:
    desktop::Desktop& desktop_;
};

DialogTemplate tabTemplate(const std::u16string& title, SIZE pixels)
{
    // Turns the page's pixel size into dialog units, which are a quarter of the horizontal base
    // unit and an eighth of the vertical one. The caption becomes the tab's text.
    return DialogTemplate{
        .id = 0,
        .caption = title,
        .rect = dialogRect(0, 0, MulDiv(pixels.cx, 4, dialogBaseUnitX), MulDiv(pixels.cy, 8, dialogBaseUnitY)),
        .style = WS_CHILD | DS_SETFONT,
        .font = {},
        .controls = {},
    };
}

// One tab of the sheet, in which the page object makes its own window.
class FramedPage final : public PropertyPage {
public:
    FramedPage(desktop::Desktop& desktop, com::ComPtr<IPropertyPage> page, const std::u16string& title, SIZE size)
        : PropertyPage(desktop, tabTemplate(title, size)), page_(std::move(page)), size_(size)
    {
    }
    // Also runs for the tabs already made when a later page fails, so those pages give up their
    // objects and site too. Deactivate is called only after an Activate that succeeded.
    ~FramedPage() override
    {
        if (active_)
            (void)page_->Deactivate();
        (void)page_->SetObjects(0, nullptr);
        (void)page_->SetPageSite(nullptr);
    }

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = PropertyPage::OnInitDialog();
        const RECT place{0, 0, size_.cx, size_.cy};
        // The sheet makes a tab's window when the tab is first shown, so a page whose tab is never
        // opened is never activated. When activation fails the tab still opens, without the page's
        // own window.
        active_ = com::SUCCEEDED(page_->Activate(hwnd(), &place, 1));
        if (active_)
            (void)page_->Show(SW_SHOW);
        return result;
    }
    BOOL OnApply() override
    {
        // Only S_OK means that the page has changes; a page answering S_FALSE is not asked to
        // apply. A failed Apply returns 0, which keeps the sheet open on this tab.
        if (page_->IsPageDirty() == com::S_OK && com::FAILED(page_->Apply()))
            return 0;
        return PropertyPage::OnApply();
    }

private:
    com::ComPtr<IPropertyPage> page_;
    SIZE size_;
    bool active_ = false;
};

} // namespace

com::ComPtr<IPropertyPageSite> makeDesktopPageSite(desktop::Desktop& desktop)
{
    return com::make<FrameSite>(desktop);
}

com::HRESULT OleCreatePropertyFrame(desktop::Desktop& desktop, win::HWND owner, const std::u16string& caption,
                                    std::span<com::IUnknown* const> objects, std::span<const com::CLSID> pageClasses,
                                    const ClassObjectGetter& getClassObject, int* result)
{
    const com::ComPtr<IPropertyPageSite> site = makeDesktopPageSite(desktop);
    // The span's pointers are const, so they are copied into an array that SetObjects can take.
    std::vector<com::IUnknown*> edited(objects.begin(), objects.end());
    std::vector<std::unique_ptr<FramedPage>> tabs;
    for (const com::CLSID& clsid : pageClasses) {
        com::ComPtr<com::IClassFactory> factory;
        if (const com::HRESULT hr = getClassObject(clsid, com::IClassFactory::iid, factory.putVoid()); com::FAILED(hr))
            return hr;
        com::ComPtr<IPropertyPage> page;
        if (const com::HRESULT hr = factory->CreateInstance(nullptr, IPropertyPage::iid, page.putVoid()); com::FAILED(hr))
            return hr;
        PROPPAGEINFO info;
        if (const com::HRESULT hr = page->GetPageInfo(&info); com::FAILED(hr))
            return hr;
        const std::u16string title = info.pszTitle ? std::u16string(info.pszTitle) : std::u16string();
        // The strings of GetPageInfo belong to the caller. The title is copied first because its
        // buffer is freed here; CoTaskMemFree accepts null for the ones a page leaves out.
        com::CoTaskMemFree(info.pszTitle);
        com::CoTaskMemFree(info.pszDocString);
        com::CoTaskMemFree(info.pszHelpFile);
        if (const com::HRESULT hr = page->SetPageSite(site.get()); com::FAILED(hr))
            return hr;
        // No FramedPage holds the page yet, so on failure the site has to be taken back by hand.
        // After push_back the destructor does it.
        if (const com::HRESULT hr = page->SetObjects(static_cast<com::ULONG>(edited.size()), edited.data());
            com::FAILED(hr)) {
            (void)page->SetPageSite(nullptr);
            return hr;
        }
        tabs.push_back(std::make_unique<FramedPage>(desktop, std::move(page), title, info.size));
    }
    // Declared after the tabs and so destroyed before them: the sheet keeps plain pointers to its
    // pages.
    PropertySheet sheet(desktop, caption, owner);
    for (const auto& tab : tabs)
        sheet.AddPage(*tab);
    const int ended = sheet.DoModal();
    if (result)
        *result = ended;
    // Only a sheet that could not run (-1) is a failure. Cancel still answers S_OK, so a caller
    // must look at `result` to tell it from OK.
    return ended < 0 ? com::E_FAIL : com::S_OK;
}

} // namespace ui
