/*
 * Plays the part of a host's property frame and takes the property page object through its whole
 * life by way of IPropertyPage. FrameSite supplies the site that the page needs before it can be
 * activated, and through it the desktop. The page's window exists only between Activate and
 * Deactivate, and calls made outside their proper state have to answer E_UNEXPECTED.
 */
#include "ControlFixture.h"

#include "control/CKIVExpPropPage.h"
#include "control/KIVExpModule.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/TaskMemory.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/IPropertyPage.h"

namespace control::test {
namespace {

// A host's property frame: the page's site, on the frame's desktop.
class FrameSite final : public com::Implements<ui::IPropertyPageSite> {
public:
    // Keeps a reference only, so the desktop must outlive the site; here it belongs to the test
    // fixture.
    explicit FrameSite(desktop::Desktop& desktop) : desktop_(desktop) {}

    com::HRESULT OnStatusChange(com::DWORD) override { return com::S_OK; }
    com::HRESULT GetLocaleID(com::DWORD* locale) override
    {
        *locale = 0;
        return com::S_OK;
    }
    com::HRESULT GetPageContainer(com::IUnknown** container) override
    {
        *container = nullptr;
        // This frame offers no container, so the pointer is cleared along with the error.
        return com::E_NOTIMPL;
    }
    // S_FALSE tells the page that the frame did not handle the key.
    com::HRESULT TranslateAccelerator(const void*) override { return com::S_FALSE; }
    desktop::Desktop& desktop() override { return desktop_; }

private:
    desktop::Desktop& desktop_;
};

// The page as a frame drives it: made by its factory, given its site and the control, activated in the
// frame's window, shown, moved, applied and deactivated.
TEST_F(ControlTest, APropertyFrameDrivesThePageThatShowsTheVersion)
{
    com::ComPtr<com::IClassFactory> factory;
    ASSERT_EQ(DllGetClassObject(CLSID_KIVExpPropPage, com::IClassFactory::iid, factory.putVoid()), com::S_OK);
    com::ComPtr<ui::IPropertyPage> page;
    ASSERT_EQ(factory->CreateInstance(nullptr, ui::IPropertyPage::iid, page.putVoid()), com::S_OK);
    // The interface does not expose the page's window, so the test reaches it through the concrete
    // class.
    auto* ours = dynamic_cast<CKIVExpPropPage*>(page.get());
    ASSERT_NE(ours, nullptr);

    const ui::RECT place{10, 20, 310, 130};
    EXPECT_EQ(page->Activate(control->hwnd(), &place, 1), com::E_UNEXPECTED); // no site yet

    ui::PROPPAGEINFO info;
    ASSERT_EQ(page->GetPageInfo(&info), com::S_OK);
    EXPECT_EQ(std::u16string(info.pszTitle), u"General");
    // The template's 250 by 62 is in dialog units while GetPageInfo reports pixels, so the
    // expected size has to be converted first.
    const ui::RECT pixels = ui::MapDialogRect(ui::dialogRect(0, 0, 250, 62));
    EXPECT_EQ(info.size, (ui::SIZE{pixels.right, pixels.bottom}));
    // The title was allocated for the caller, who frees it with the COM task allocator.
    com::CoTaskMemFree(info.pszTitle);

    const auto frame = com::make<FrameSite>(desktop);
    ASSERT_EQ(page->SetPageSite(frame.get()), com::S_OK);
    // The array holds IUnknown pointers, and the cast picks the control's IDispatch as the one to
    // pass.
    com::IUnknown* objects[] = {static_cast<com::IDispatch*>(control.get())};
    ASSERT_EQ(page->SetObjects(1, objects), com::S_OK);
    ASSERT_EQ(page->Activate(control->hwnd(), &place, 1), com::S_OK);
    ASSERT_NE(ours->activePage(), nullptr);
    EXPECT_EQ(win::GetParent(ours->activePage()->hwnd()), control->hwnd());
    const ui::DialogControl* version = ours->activePage()->GetDlgItem(CKIVExpPropPage::kVersionText);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetWindowText(), u"Version 1.0");
    // A second activation is refused and does not create another window.
    EXPECT_EQ(page->Activate(control->hwnd(), &place, 1), com::E_UNEXPECTED); // active already

    EXPECT_EQ(page->Show(ui::SW_SHOW), com::S_OK);
    EXPECT_TRUE(ours->activePage()->IsWindowVisible());
    EXPECT_EQ(page->Show(ui::SW_HIDE), com::S_OK);
    EXPECT_FALSE(ours->activePage()->IsWindowVisible());
    const ui::RECT moved{0, 0, 200, 100};
    EXPECT_EQ(page->Move(&moved), com::S_OK);
    EXPECT_EQ(page->IsPageDirty(), com::S_FALSE);
    EXPECT_EQ(page->Apply(), com::S_OK);
    // Hiding the window is not enough to release the site: it was hidden above, but the page is
    // still active.
    EXPECT_EQ(page->SetPageSite(nullptr), com::E_UNEXPECTED); // still shown

    // The handle is kept because activePage() is null after Deactivate, and the test still has to
    // see that the window is gone.
    const win::HWND window = ours->activePage()->hwnd();
    EXPECT_EQ(page->Deactivate(), com::S_OK);
    EXPECT_EQ(ours->activePage(), nullptr);
    EXPECT_FALSE(win::IsWindow(window));
    EXPECT_EQ(page->Deactivate(), com::E_UNEXPECTED);
    EXPECT_EQ(page->Show(ui::SW_SHOW), com::E_UNEXPECTED);
    // With the page inactive, the objects and then the site can be taken away.
    EXPECT_EQ(page->SetObjects(0, nullptr), com::S_OK);
    EXPECT_EQ(page->SetPageSite(nullptr), com::S_OK);
}

} // namespace
} // namespace control::test
