/*
 * Runs the write-file command from dialog to dated file. The PC file is loaded into memory before
 * the phone is touched, so a local failure leaves the phone as it was. Then the phone is taken
 * offline if the options ask for it, the file is written, its row is updated and its date is set
 * in a separate call. Each failure ends the command at that step, and what earlier steps did stays
 * done.
 */
#include "operations/NewFile.h"

#include "operations/CancellableWrite.h"
#include "operations/CreationPath.h"
#include "operations/KeptDates.h"
#include "operations/LocalFileStream.h"
#include "operations/OfflineMode.h"
#include "operations/OperationServices.h"
#include "operations/WaitCursorScope.h"
#include "operations/WriteFileDialog.h"
#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/OptionMask.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "platform/com/Stream.h"
#include "platform/ui/MessageBox.h"
#include "views/KIVListCtrl.h"
#include "views/WaitDialog.h"

namespace operations {
namespace {

using views::CWaitDialog;

// A result of 0 tells NewFile to skip the date step. A custom time of 0 therefore has the same
// effect as choosing the phone's own date.
std::uint32_t phoneTimeFor(OperationServices& control, const CWriteFileDialog& dialog, const PcClock& clock)
{
    switch (dialog.dateOption()) {
    case CWriteFileDialog::dateUsePc: return phoneTimeForWrite(control, dialog.localFile(), clock);
    case CWriteFileDialog::dateCustom: return dialog.customPhoneTime();
    default: return 0; // the phone's own date
    }
}

} // namespace

bool NewFile(OperationServices& control, const PcClock& clock)
{
    control.raiseDebugMessage(
        phone::formatMessage(phone::loadString(phone::IDS_BEGINNING_OPERATION), {std::u16string_view(u"NewFile")}));
    if (!control.writeAllowed(true))
        return false;

    CWriteFileDialog dialog(control.desktop(), clock);
    dialog.setPhonePath(defaultCreationPath(control));
    dialog.setDateOption(CWriteFileDialog::dateUsePc);
    if (dialog.DoModal() != ui::IDOK)
        return true;

    const std::u16string localFile = dialog.localFile();
    const std::u16string phonePath = phone::normalisePhonePath(dialog.phonePath(), control.optionMask());

    // The stream owns the file's bytes until the function returns, so it outlives the write on
    // either path.
    const com::ComPtr<com::IStream> stream = makeMemoryStream();
    if (!stream) {
        reportNoMemory(control);
        return false;
    }
    std::uint32_t size = 0;
    if (const LoadResult loaded = loadLocalFile(localFile, *stream, size); loaded != LoadResult::loaded) {
        reportLoadFailure(control, loaded, localFile);
        return false;
    }

    const phone::PhoneFileAttributes attributes = dialog.attributes();
    // Fixed before the write, so the row and the later date call carry the same value, even if the
    // write takes minutes.
    const std::uint32_t phoneTime = phoneTimeFor(control, dialog, clock);

    // Comes after all local checks, so that a missing or oversized file does not take the phone
    // offline for nothing.
    if (!EnsureOffline(control))
        return false;

    {
        // The inner scope removes the wait dialog and cursor before the views are updated. On the
        // failure paths both are ended by hand, because a message is shown while the scope is
        // still open.
        WaitCursorScope waiting(control);
        CWaitDialog wait(control.desktop(), control.controlWindow());
        // With a Cancel the write runs on the worker, as a drop's does, so that the button can be pressed.
        const bool cancellable = (control.optionMask() & phone::options::kCancelTransfers) != 0;
        // The button has to be offered before the dialog opens.
        if (cancellable)
            wait.offerCancel();
        // The bar needs both conditions: without a cancellable write no total is set, so there
        // would be nothing to measure against.
        wait.Open(CWaitDialog::animateWrite, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING,
            phone::IDS_WAIT_WRITING_TO_PHONE, CWaitDialog::Display::now,
            cancellable && control.showTransferProgressBar() ? CWaitDialog::ProgressBar::shown
                                                             : CWaitDialog::ProgressBar::hidden);
        if (cancellable)
            wait.SetProgressTotal(size);
        try {
            // The stream stays at its end: the phone reads it from the start on its own.
            if (!cancellable) {
                // This plain call holds the current thread until the phone has answered.
                phone::writeFile(control.currentFileSystem().get(), phonePath, dialog.overwriteAllowed() != 0,
                    attributes.word(), stream.get());
            } else if (writeCancellably(control, phonePath, dialog.overwriteAllowed() != 0, attributes.word(),
                           stream.get(), &wait, phoneTarget(control.currentFileSystem().get(), phonePath)) ==
                       WriteEnd::cancelled) {
                wait.Close();
                waiting.end();
                // The counts say that 0 of 1 files were written.
                phone::tellCancelled(control, phone::IDS_WRITE_CANCELLED, 0, 1,
                    {phone::nameOfPhonePath(phonePath, control.optionMask())});
                return false;
            }
            control.raiseDebugMessage(phone::loadString(phone::IDS_FILE_SYSTEM_UPDATED));
        } catch (const com::_com_error& error) {
            wait.Close();
            waiting.end();
            phone::reportPhoneFailure(control, phone::IDS_WRITE_FILE_FAILED, error.Error(), phonePath);
            return false;
        }
    }

    // The row is made before the date is set, since the file exists from here on even if the next
    // step fails.
    control.list().addOrUpdateFileRow(phonePath, attributes, phoneTime, size, false);

    if (phoneTime != 0) {
        WaitCursorScope waiting(control);
        CWaitDialog wait(control.desktop(), control.controlWindow());
        wait.Open(CWaitDialog::animateWrite, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING,
            phone::IDS_WAIT_SETTING_ATTRIBUTES, CWaitDialog::Display::now, CWaitDialog::ProgressBar::hidden);
        try {
            // The call takes attributes and time together, so the attributes just written are
            // passed again to keep them unchanged.
            phone::setFileInfo(control.currentFileSystem().get(), phonePath, attributes.word(), phoneTime);
        } catch (const com::_com_error& error) {
            wait.Close();
            waiting.end();
            phone::reportPhoneFailure(control, phone::IDS_SET_CREATION_DATE_FAILED, error.Error(), phonePath,
                ui::MB_ICONEXCLAMATION);
            // False here does not mean that the file is absent: it is on the phone and in the
            // list, without the chosen date.
            return false;
        }
    }
    return true;
}

} // namespace operations
