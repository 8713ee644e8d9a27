/*
 * Moves dialog fields to or from controls found by id, in the direction fixed at construction. The
 * first failure makes the remaining calls do nothing, so a DoDataExchange can list its fields
 * without testing after each one.
 */
#include "platform/ui/DataExchange.h"

#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Dialog.h"

namespace ui {

void DataExchange::text(int id, std::u16string& field)
{
    if (failed_)
        return;
    if (saving())
        field = dialog_.GetDlgItemText(id);
    else
        dialog_.SetDlgItemText(id, field);
}

void DataExchange::check(int id, win::BOOL& field)
{
    if (failed_)
        return;
    if (saving())
        field = static_cast<win::BOOL>(dialog_.IsDlgButtonChecked(id));
    else
        dialog_.CheckDlgButton(id, static_cast<UINT>(field));
}

void DataExchange::radio(int firstId, int& field)
{
    if (failed_)
        return;
    if (saving())
        field = dialog_.GetCheckedRadioIndex(firstId);
    else
        dialog_.CheckRadioIndex(firstId, field);
}

void DataExchange::dateTime(int id, SYSTEMTIME& field)
{
    if (failed_)
        return;
    DateTimeCtrl* picker = dialog_.item<DateTimeCtrl>(id);
    // A missing picker leaves the field unchanged and does not fail the exchange.
    if (!picker)
        return;
    if (saving())
        picker->GetTime(field);
    else
        picker->SetTime(field);
}

void DataExchange::fail(int id)
{
    // Only the first failure moves the focus, so it stays on the first bad control.
    if (failed_)
        return;
    failed_ = true;
    dialog_.GotoDlgCtrl(id);
}

} // namespace ui
