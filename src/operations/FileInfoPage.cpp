/*
 * Formats a record's fields into the page's own strings once, when the dialog opens, and shows or
 * hides lines to suit the file system and the entry. The target text is handed in by the caller,
 * as the record is not asked for it.
 */
#include "operations/FileInfoPage.h"

#include "operations/FilePropertyTemplates.h"
#include "platform/ui/DataExchange.h"
#include "views/EntryFormat.h"

namespace operations {

CFileInfoPage::CFileInfoPage(desktop::Desktop& desktop, const views::CDirItem* record, bool extended,
    std::u16string target)
    : PropertyPage(desktop, fileInfoTemplate()), record_(record), extended_(extended), target_(std::move(target))
{
}

ui::BOOL CFileInfoPage::OnInitDialog()
{
    // False for a null record too, so the target line is then hidden.
    const bool link = record_ && record_->type == views::kLink;
    if (record_) {
        filename_ = record_->path;
        size_ = views::sizeText(record_->size);
        date_ = views::timeText(record_->timeA, record_->timeAOrigin);
        if (extended_) {
            mode_ = views::modeText(record_->mode);
            links_ = views::linksText(record_->links);
        }
    }
    // Only the labels need hiding: the mode and links values were left empty above.
    if (!extended_) {
        GetDlgItem(IDC_INFO_MODE_LABEL)->ShowWindow(ui::SW_HIDE);
        GetDlgItem(IDC_INFO_LINKS_LABEL)->ShowWindow(ui::SW_HIDE);
    }
    for (const int id : {IDC_INFO_TARGET_LABEL, IDC_INFO_TARGET})
        GetDlgItem(id)->ShowWindow(link ? ui::SW_SHOW : ui::SW_HIDE);
    return PropertyPage::OnInitDialog();
}

void CFileInfoPage::DoDataExchange(ui::DataExchange& exchange)
{
    // These are copies, so even an exchange from the controls cannot alter the record.
    exchange.text(IDC_INFO_FILENAME, filename_);
    exchange.text(IDC_INFO_SIZE, size_);
    exchange.text(IDC_INFO_DATE, date_);
    exchange.text(IDC_INFO_LINKS, links_);
    exchange.text(IDC_INFO_MODE, mode_);
    exchange.text(IDC_INFO_TARGET, target_);
}

} // namespace operations
