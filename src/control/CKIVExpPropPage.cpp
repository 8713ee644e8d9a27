/*
 * Implements the property page as a COM object around a dialog that exists only between Activate
 * and Deactivate. A frame first sets a site, whose desktop the dialog is made on, then activates,
 * shows and moves the page, and deactivates it before it takes the site away. Calls out of that
 * order answer E_UNEXPECTED and change nothing. The dialog's size and title come from the same
 * template that GetPageInfo measures.
 */
#include "control/CKIVExpPropPage.h"

#include "control/KIVExpCtl.h"
#include "phone/StringTable.h"
#include "platform/com/TaskMemory.h"
#include "platform/ui/DialogUnits.h"

#include <cstring>

namespace control {

namespace {

std::u16string versionText()
{
    const auto number = [](com::DWORD value) {
        std::string digits = std::to_string(value);
        return std::u16string(digits.begin(), digits.end());
    };
    // The high 16 bits hold the major number and the low 16 the minor, so 0x00010000 reads
    // "Version 1.0".
    return u"Version " + number(CKIVExpCtl::kVersion >> 16) + u"." + number(CKIVExpCtl::kVersion & 0xFFFF);
}

// Copies a string, with its terminating null, into COM task memory, which the receiver frees with
// CoTaskMemFree. Returns null when the allocation fails.
char16_t* taskCopy(const std::u16string& text)
{
    auto* copy = static_cast<char16_t*>(com::CoTaskMemAlloc((text.size() + 1) * sizeof(char16_t)));
    if (copy)
        std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(char16_t));
    return copy;
}

} // namespace

CKIVExpPropPage::CKIVExpPropPage(com::ModuleUsage& usage) : moduleObject_(usage) {}

CKIVExpPropPage::~CKIVExpPropPage() = default;

ui::DialogTemplate CKIVExpPropPage::dialogTemplate()
{
    return ui::DialogTemplate{
        .id = kTemplateId,
        .caption = phone::loadString(phone::IDS_PROPPAGE_CAPTION),
        .rect = ui::dialogRect(0, 0, 250, 62),
        .style = ui::WS_CHILD | ui::DS_SETFONT,
        .font = {},
        .controls = {ui::ControlTemplate{.controlClass = ui::ControlClass::staticControl,
                                         .id = kVersionText,
                                         .rect = ui::dialogRect(7, 7, 236, 8),
                                         .text = versionText()}},
    };
}

// Its data exchange binds nothing, so the framework's defaults are all the page needs.
std::unique_ptr<ui::PropertyPage> CKIVExpPropPage::makePage(desktop::Desktop& desktop)
{
    return std::make_unique<ui::PropertyPage>(desktop, dialogTemplate());
}

com::HRESULT CKIVExpPropPage::SetPageSite(ui::IPropertyPageSite* site)
{
    // A frame lets go of its page only once it is no longer shown.
    if (!site && page_)
        return com::E_UNEXPECTED;
    site_ = com::ComPtr<ui::IPropertyPageSite>(site);
    return com::S_OK;
}

com::HRESULT CKIVExpPropPage::Activate(win::HWND parent, const ui::RECT* position, com::BOOL)
{
    // A second Activate without a Deactivate between is refused, so an active dialog is never
    // replaced.
    if (!site_ || page_)
        return com::E_UNEXPECTED;
    std::unique_ptr<ui::PropertyPage> page = makePage(site_->desktop());
    if (!page->Create(parent))
        return com::E_FAIL;
    // Kept only once its window exists; after a failed Create the page still counts as inactive
    // and can be activated again.
    page_ = std::move(page);
    return position ? Move(position) : com::S_OK;
}

com::HRESULT CKIVExpPropPage::Deactivate()
{
    if (!page_)
        return com::E_UNEXPECTED;
    (void)win::DestroyWindow(page_->hwnd());
    // The object goes after its window is destroyed. With page_ empty, the site can be cleared or
    // the page activated anew.
    page_.reset();
    return com::S_OK;
}

com::HRESULT CKIVExpPropPage::GetPageInfo(ui::PROPPAGEINFO* info)
{
    if (!info)
        return com::E_POINTER;
    const ui::DialogTemplate page = dialogTemplate();
    const ui::RECT pixels = ui::MapDialogRect(page.rect);
    // Copied before anything is written to info, so running out of memory leaves the caller's
    // structure as it was. On success the title belongs to the caller.
    char16_t* title = taskCopy(page.caption);
    if (!title)
        return com::E_OUTOFMEMORY;
    *info = ui::PROPPAGEINFO{};
    info->pszTitle = title;
    info->size = {pixels.right - pixels.left, pixels.bottom - pixels.top};
    return com::S_OK;
}

com::HRESULT CKIVExpPropPage::SetObjects(com::ULONG count, com::IUnknown** objects)
{
    if (count > 0 && !objects)
        return com::E_POINTER;
    // The new list is complete before it replaces the old one; a count of 0 just empties it.
    std::vector<com::ComPtr<com::IUnknown>> kept;
    for (com::ULONG i = 0; i < count; ++i)
        kept.emplace_back(objects[i]);
    objects_ = std::move(kept);
    return com::S_OK;
}

com::HRESULT CKIVExpPropPage::Show(com::UINT command)
{
    if (!page_)
        return com::E_UNEXPECTED;
    (void)page_->ShowWindow(static_cast<int>(command));
    return com::S_OK;
}

com::HRESULT CKIVExpPropPage::Move(const ui::RECT* position)
{
    if (!position)
        return com::E_POINTER;
    if (!page_)
        return com::E_UNEXPECTED;
    // The rectangle holds edges while MoveWindow takes a size: left 10 and right 260 give a width
    // of 250.
    page_->MoveWindow(position->left, position->top, position->right - position->left,
                      position->bottom - position->top);
    return com::S_OK;
}

} // namespace control
