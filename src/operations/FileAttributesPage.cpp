/*
 * Turns a record's three attribute values into radio button indexes and back. Opening the page
 * remembers the index each group starts on, and clicks set a flag for their group. OK compares
 * both with the final state, so that only groups the person chose in are written to the record.
 */
#include "operations/FileAttributesPage.h"

#include "operations/AttributeChoices.h"
#include "operations/FilePropertyTemplates.h"
#include "platform/ui/DataExchange.h"

namespace operations {
namespace {

// Masks the page does not name open as Unrestricted, as 0xFF itself does.
int maskChoiceOf(std::uint16_t mask)
{
    // The results are positions in the template's mask group, which puts Permanent before
    // Read-only; reordering the buttons there means changing these numbers.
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
    // Counts ids upwards from the first button, so each group's ids must be consecutive.
    const auto watch = [this](Group group, int firstId, int count) {
        for (int id = firstId; id < firstId + count; ++id)
            onClicked(id, [this, group] { clicked_[group] = true; });
    };
    watch(mask, IDC_MASK_UNRESTRICTED, 5);
    watch(buffering, IDC_BUFFERING_PROHIBIT, 2);
    watch(cleanUp, IDC_CLEAN_UP_CLOSE, 4);
}

ui::BOOL CFileAttributesPage::OnInitDialog()
{
    if (record_) {
        const phone::PhoneFileAttributes& attributes = record_->attributes;
        maskChoice_ = maskChoiceOf(attributes.mask);
        bufferingChoice_ = attributes.buffering != 0 ? 1 : 0;
        // A value of 7, say, opens on button 0; opened_ then holds 0 as well, so an untouched
        // group leaves the 7 in the record.
        cleanUpChoice_ = attributes.cleanUp >= 1 && attributes.cleanUp <= 3 ? attributes.cleanUp : 0;
        opened_ = {maskChoice_, bufferingChoice_, cleanUpChoice_};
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
    // A value without a button opens on a group's default; sending that default back unasked would change
    // the file.
    const phone::PhoneFileAttributes chosen = attributesFromChoices(maskChoice_, bufferingChoice_, cleanUpChoice_);
    phone::PhoneFileAttributes& attributes = record_->attributes;
    if (chosenIn(mask, maskChoice_))
        attributes.mask = chosen.mask;
    if (chosenIn(buffering, bufferingChoice_))
        attributes.buffering = chosen.buffering;
    if (chosenIn(cleanUp, cleanUpChoice_))
        attributes.cleanUp = chosen.cleanUp;
}

bool CFileAttributesPage::chosenIn(Group group, int choice) const
{
    // Clicking the default that stood in for an unlisted value leaves the index unchanged; only
    // the click flag tells that from no choice.
    return clicked_[group] || choice != opened_[group];
}

} // namespace operations
