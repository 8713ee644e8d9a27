#include "operations/FileAttributesPage.h"

#include "operations/AttributeChoices.h"
#include "operations/FilePropertyTemplates.h"
#include "platform/ui/DataExchange.h"

namespace operations {
namespace {

// Masks the page does not name open as Unrestricted, as 0xFF itself does.
int maskChoiceOf(std::uint16_t mask)
{
    switch (mask) {
    case phone::kRemoteLink: return 4;
    case phone::kSystemPermanent: return 3;
    case phone::kPermanent: return 1;
    case phone::kReadOnly: return 2;
    default: return 0;
    }
}

} // namespace

CFileAttributesPage::CFileAttributesPage(desktop::Desktop& desktop, views::CDirItem* record)
    : PropertyPage(desktop, fileAttributesTemplate()), record_(record)
{
}

ui::BOOL CFileAttributesPage::OnInitDialog()
{
    if (record_) {
        const phone::PhoneFileAttributes& attributes = record_->attributes;
        maskChoice_ = maskChoiceOf(attributes.mask);
        bufferingChoice_ = attributes.buffering != 0 ? 1 : 0;
        cleanUpChoice_ = attributes.cleanUp >= 1 && attributes.cleanUp <= 3 ? attributes.cleanUp : 0;
    }
    return PropertyPage::OnInitDialog();
}

void CFileAttributesPage::DoDataExchange(ui::DataExchange& exchange)
{
    exchange.radio(IDC_MASK_UNRESTRICTED, maskChoice_);
    exchange.radio(IDC_BUFFERING_PROHIBIT, bufferingChoice_);
    exchange.radio(IDC_CLEAN_UP_CLOSE, cleanUpChoice_);
}

void CFileAttributesPage::OnOK()
{
    if (!record_)
        return;
    UpdateData(win::TRUE);
    record_->attributes = attributesFromChoices(maskChoice_, bufferingChoice_, cleanUpChoice_);
}

} // namespace operations
