/*
 * Sends the phone its offline and reset commands and keeps the control's offline flag in step with
 * them. The flag changes only after a command has succeeded: EnsureOffline sets it, ResetPhone
 * clears it. Both turn a COM error into a message and a false result.
 */
#include "operations/OfflineMode.h"

#include "operations/OperationServices.h"
#include "operations/WaitCursorScope.h"
#include "phone/FailureReport.h"
#include "phone/OptionMask.h"
#include "phone/PhoneConstants.h"
#include "phone/PhoneDeviceCalls.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "views/WaitDialog.h"

namespace operations {

bool EnsureOffline(OperationServices& control)
{
    // Without the option nothing is sent and the flag stays as it was, yet the result is true, so
    // callers simply go on.
    if ((control.optionMask() & phone::options::kOfflineBeforeChanges) == 0)
        return true;
    WaitCursorScope waiting(control);
    try {
        phone::sendPhoneCommand(control.phoneDevice().get(), phone::commands::kOffline);
    } catch (const com::_com_error& error) {
        // The wait cursor ends before the message, which waits for the person.
        waiting.end();
        phone::reportPhoneFailure(control, phone::IDS_OFFLINE_COMMAND_FAILED, error.Error());
        return false;
    }
    control.setOfflineByControl(true);
    return true;
}

bool ResetPhone(OperationServices& control)
{
    WaitCursorScope waiting(control);
    views::CWaitDialog wait(control.desktop(), control.controlWindow());
    wait.Open(views::CWaitDialog::animateWrite, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING,
        phone::IDS_WAIT_RESETTING, views::CWaitDialog::Display::now, views::CWaitDialog::ProgressBar::hidden);
    try {
        phone::sendPhoneCommand(control.phoneDevice().get(), phone::commands::kReset);
    } catch (const com::_com_error& error) {
        wait.Close();
        waiting.end();
        phone::reportPhoneFailure(control, phone::IDS_RESET_COMMAND_FAILED, error.Error());
        return false;
    }
    wait.Close();
    waiting.end();
    // A failed reset returns earlier, so the control still counts the phone as offline.
    control.setOfflineByControl(false);
    return true;
}

} // namespace operations
