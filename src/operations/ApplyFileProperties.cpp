/*
 * Sets the attributes and time of one phone file while a wait cursor and a wait dialog are shown.
 * The offline step comes before both, so its early return leaves no dialog or cursor to take down.
 * Both the success and the failure path then close the dialog first and end the cursor second.
 */
#include "operations/ApplyFileProperties.h"

#include "operations/OfflineMode.h"
#include "operations/OperationServices.h"
#include "operations/WaitCursorScope.h"
#include "phone/FailureReport.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "views/WaitDialog.h"

namespace operations {

bool ApplyFileProperties(OperationServices& control, std::u16string_view path,
    const phone::PhoneFileAttributes& attributes, std::uint32_t phoneTime)
{
    const std::u16string phonePath = phone::normalisePhonePath(path, control.optionMask());
    if (!EnsureOffline(control))
        return false;

    WaitCursorScope waiting(control);
    views::CWaitDialog wait(control.desktop(), control.controlWindow());
    wait.Open(views::CWaitDialog::animateWrite, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING,
        phone::IDS_WAIT_SETTING_ATTRIBUTES, views::CWaitDialog::Display::now, views::CWaitDialog::ProgressBar::hidden);
    try {
        phone::setFileInfo(control.currentFileSystem().get(), phonePath, attributes.word(), phoneTime);
    } catch (const com::_com_error& error) {
        // The dialog and cursor go before the failure is reported, so the report does not appear
        // while the wait display is still up.
        wait.Close();
        waiting.end();
        phone::reportPhoneFailure(control, phone::IDS_SET_ATTRIBUTES_FAILED, error.Error(), phonePath);
        return false;
    }
    wait.Close();
    waiting.end();
    return true;
}

} // namespace operations
