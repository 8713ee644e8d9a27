#include "operations/FileTimePage.h"

#include "operations/CustomDate.h"
#include "operations/FilePropertyTemplates.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DateTimeCtrl.h"
#include "views/RecordTime.h"

namespace operations {

const CFileTimePage::Group CFileTimePage::changeGroup{
    IDC_STATIC, IDC_CHANGE_DONT_CHANGE, IDC_CHANGE_USE_PC, IDC_CHANGE_CUSTOM, IDC_CHANGE_TIME, IDC_CHANGE_DATE};
const CFileTimePage::Group CFileTimePage::modifiedGroup{IDC_MODIFIED_GROUP, IDC_MODIFIED_DONT_CHANGE,
    IDC_MODIFIED_USE_PC, IDC_MODIFIED_CUSTOM, IDC_MODIFIED_TIME, IDC_MODIFIED_DATE};
const CFileTimePage::Group CFileTimePage::accessedGroup{IDC_ACCESSED_GROUP, IDC_ACCESSED_DONT_CHANGE,
    IDC_ACCESSED_USE_PC, IDC_ACCESSED_CUSTOM, IDC_ACCESSED_TIME, IDC_ACCESSED_DATE};

CFileTimePage::CFileTimePage(desktop::Desktop& desktop, views::CDirItem* record, bool extended, const PcClock& clock)
    : PropertyPage(desktop, fileTimeTemplate()), record_(record), extended_(extended), clock_(clock)
{
    for (const Group* group : {&changeGroup, &modifiedGroup, &accessedGroup}) {
        onClicked(group->dontChange, [this, group] { enablePickers(*group, false); });
        onClicked(group->usePc, [this, group] { enablePickers(*group, false); });
        onClicked(group->custom, [this, group] { enablePickers(*group, true); });
    }
}

ui::BOOL CFileTimePage::OnInitDialog()
{
    for (const Group* group : {&changeGroup, &modifiedGroup, &accessedGroup})
        enablePickers(*group, false);
    if (!extended_) {
        // Only the change date is a date such a file system keeps.
        for (const Group* group : {&modifiedGroup, &accessedGroup}) {
            for (const int id : {group->dontChange, group->usePc, group->custom, group->box})
                GetDlgItem(id)->EnableWindow(win::FALSE);
        }
    }
    changeOption_ = dontChange;
    modifiedOption_ = dontChange;
    accessedOption_ = dontChange;
    return PropertyPage::OnInitDialog();
}

void CFileTimePage::DoDataExchange(ui::DataExchange& exchange)
{
    exchange.radio(IDC_CHANGE_DONT_CHANGE, changeOption_);
    exchange.radio(IDC_MODIFIED_DONT_CHANGE, modifiedOption_);
    exchange.radio(IDC_ACCESSED_DONT_CHANGE, accessedOption_);
}

ui::BOOL CFileTimePage::OnApply()
{
    // Only the change date goes to the phone: the others stay in the record's copy.
    if (record_) {
        UpdateData(win::TRUE);
        if (changeOption_ == custom &&
            !checkedPhoneTime(*this, changeGroup.datePicker, pickedMoment(changeGroup), clock_))
            return win::FALSE;
    }
    return PropertyPage::OnApply();
}

void CFileTimePage::OnOK()
{
    if (!record_)
        return;
    UpdateData(win::TRUE);
    // In this order: each group that takes the PC's time reads the clock anew.
    const views::TimeOrigin origin = record_->timeOrigin;
    const std::optional<Choice> accessed = choice(accessedGroup, accessedOption_);
    if (accessed)
        record_->timeB = views::inRecordOrigin(accessed->phoneTime, origin, accessed->moment);
    const std::optional<Choice> change = choice(changeGroup, changeOption_);
    if (change) {
        views::setTimeA(*record_, change->phoneTime, change->moment);
        chosenChangeTime_ = change->phoneTime;
    }
    const std::optional<Choice> modified = choice(modifiedGroup, modifiedOption_);
    if (modified)
        record_->timeC = views::inRecordOrigin(modified->phoneTime, origin, modified->moment);
    modifiedOrAccessedChosen_ = accessed || modified;
}

void CFileTimePage::enablePickers(const Group& group, bool enable)
{
    for (const int id : {group.timePicker, group.datePicker})
        GetDlgItem(id)->EnableWindow(enable ? win::TRUE : win::FALSE);
}

std::uint32_t CFileTimePage::chosenTime(const Group& group, int option, const PcClock& now) const
{
    switch (option) {
    case usePc: return phoneTimeNow(now);
    // OK has refused a change date the phone cannot hold; such a modified or accessed date, which no call
    // sends, stays unknown in the copy.
    case custom: return phoneTimeOfLocal(pickedMoment(group), now).value_or(views::kUnknownValue);
    default: return views::kUnknownValue;
    }
}

ui::SYSTEMTIME CFileTimePage::pickedMoment(const Group& group) const
{
    ui::SYSTEMTIME date;
    ui::SYSTEMTIME time;
    item<ui::DateTimeCtrl>(group.datePicker)->GetTime(date);
    item<ui::DateTimeCtrl>(group.timePicker)->GetTime(time);
    date.wHour = time.wHour;
    date.wMinute = time.wMinute;
    date.wSecond = time.wSecond;
    return date;
}

std::optional<CFileTimePage::Choice> CFileTimePage::choice(const Group& group, int option) const
{
    if (option <= dontChange)
        return std::nullopt;
    // One reading of the clock for the group, so that its phone time and the record's count name one moment.
    const std::int64_t moment = clock_();
    return Choice{chosenTime(group, option, [moment] { return moment; }), moment};
}

} // namespace operations
