/*
 * Connects the control to a phone, disconnects it and chooses which of the phone's two file
 * systems is current. Start-up collects the interfaces, hands the current pair to the drag and
 * clipboard sources and prepares the views; shutdown empties all of that again. Shutdown and
 * setFileSubsystemId are put off through defer while the control is busy; otherwise they run
 * inside exclusive and then let deferred requests run. Whoever changes the current set must call
 * handCurrentSetToDragSource afterwards.
 */
#include "control/KIVExpCtl.h"

#include "operations/OfflineMode.h"
#include "phone/FailureReport.h"
#include "phone/IPhoneFileSystem3.h"
#include "phone/PhoneConstants.h"
#include "phone/PhoneDeviceCalls.h"
#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhoneFileSystem3Calls.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "platform/desktop/Desktop.h"
#include "platform/ui/MessageBox.h"

namespace control {
namespace {

// The object's interface of type I: empty when the object does not offer it (E_NOINTERFACE); any
// other failure is raised.
template <class I>
com::ComPtr<I> queryOrEmpty(const com::ComPtr<com::IUnknown>& object)
{
    com::ComPtr<I> result;
    if (!object)
        return result;
    const com::HRESULT hr = object->QueryInterface(I::iid, result.putVoid());
    if (hr == com::E_NOINTERFACE)
        return {};
    // The exception ends in startupNow's catch, so such a failure makes the whole start-up return
    // false.
    if (com::FAILED(hr))
        com::_com_issue_error(hr);
    return result;
}

// The extension of a file system; empty on any failure.
com::ComPtr<phone::IPhoneFileSystem2> extensionOf(const com::ComPtr<phone::IPhoneFileSystem>& fileSystem)
{
    com::ComPtr<phone::IPhoneFileSystem2> extended;
    // Without a file system the query is skipped and the still empty pointer is returned, so
    // callers need one test for both cases.
    if (fileSystem && com::FAILED(fileSystem->QueryInterface(phone::IPhoneFileSystem2::iid, extended.putVoid())))
        return {};
    return extended;
}

// Empty when there is no file system or when it does not offer the interface; both callers then
// stop before probing.
com::ComPtr<phone::IPhoneFileSystem3> probeInterfaceOf(const com::ComPtr<phone::IPhoneFileSystem>& fileSystem)
{
    com::ComPtr<phone::IPhoneFileSystem3> probing;
    if (!fileSystem || com::FAILED(fileSystem->QueryInterface(phone::IPhoneFileSystem3::iid, probing.putVoid())))
        return {};
    return probing;
}

} // namespace

bool CKIVExpCtl::StartupEx(com::IUnknown* phoneObject)
{
    // Replacing the interfaces under a running command would pull the phone away from it.
    return runCommand([&] { return startupNow(phoneObject); });
}

bool CKIVExpCtl::startupNow(com::IUnknown* phoneObject)
{
    // Cleared first and set again only at the very end, so an early return or an exception leaves
    // the control marked as not started.
    startedUp_ = false;
    // A first query that fails for another reason than a missing interface also leaves the device empty:
    // the host learns of it as a failed start-up.
    device_ = nullptr;
    if (!phoneObject || com::FAILED(phoneObject->QueryInterface(phone::IPhoneDevice::iid, device_.putVoid())))
        device_ = nullptr;

    try {
        if (!device_)
            return false;

        primaryFs_ = queryOrEmpty<phone::IPhoneFileSystem>(
            phone::getFileSystemObject(device_.get(), phone::objects::kPrimaryFileSystem));
        primaryFs2_ = extensionOf(primaryFs_);
        if (!primaryFs_)
            return false;

        alternateFs_ = queryOrEmpty<phone::IPhoneFileSystem>(
            phone::getFileSystemObject(device_.get(), phone::objects::kAlternateFileSystem));
        // The extension is optional: a file system without it still lets start-up go on, whereas a
        // missing file system ends it.
        alternateFs2_ = extensionOf(alternateFs_);
        if (!alternateFs_)
            return false;
        if (alternateFs2_) {
            const com::ComPtr<phone::IPhoneFileSystem2> current = currentExtendedFileSystem();
            if (current && phone::isExtendedFileSystem(current.get())) {
                tree_.setLinksSupported(true);
                list_.setLinksSupported(true);
            }
        }

        // The utilities are not tested, so start-up also succeeds when the phone offers neither
        // and these pointers stay empty.
        primaryUtility_ = queryOrEmpty<phone::IPhoneFileUtility>(
            phone::getFileSystemObject(device_.get(), phone::objects::kPrimaryUtility));
        alternateUtility_ = queryOrEmpty<phone::IPhoneFileUtility>(
            phone::getFileSystemObject(device_.get(), phone::objects::kAlternateUtility));

        // The values read are dropped; the calls are made for their own sake. An exception from
        // either still fails the start-up.
        static_cast<void>(phone::readStartupValueB(device_.get()));
        static_cast<void>(phone::readStartupValueA(device_.get()));

        // This passes on the set that is current at this moment, so it has to follow the queries
        // above.
        handCurrentSetToDragSource();
        InvalidateControl();
        const com::ComPtr<phone::IPhoneFileSystem2> extended = currentExtendedFileSystem();
        // The columns depend on the current file system; one without the extension gets the plain
        // set.
        list_.setupColumns(extended && phone::isExtendedFileSystem(extended.get()));
        createImageLists();
        startedUp_ = true;
        return true;
    } catch (...) {
        // Nothing thrown during start-up reaches the host, which sees only false.
        return false;
    }
}

void CKIVExpCtl::Shutdown(com::LONG phoneReady)
{
    if (busy()) {
        // phoneReady travels in the request's last field. The caller returns at once, with the
        // interfaces still held.
        defer({DeferredRequest::Kind::shutdown, {}, false, phoneReady});
        return;
    }
    // The host may drop its last reference while the shutdown runs, for instance while the message
    // box is open; this one keeps the control alive through the deferred requests.
    const com::ComPtr<CKIVExpCtl> keepAlive(this);
    exclusive([&] { shutdownNow(phoneReady); });
    runDeferredRequests();
}

void CKIVExpCtl::shutdownNow(com::LONG phoneReady)
{
    // The user is asked only if offlineByControl_ is set and the host passes a nonzero phoneReady.
    // A reset has to happen here, while the control still holds the phone's interfaces; after
    // either answer the shutdown goes on.
    if (offlineByControl_ && phoneReady != 0) {
        const int answer = desktop().messageBox(phone::loadString(phone::IDS_CONFIRM_RESET_AT_SHUTDOWN),
            phone::loadString(phone::IDS_APP_TITLE), ui::MB_YESNO | ui::MB_ICONQUESTION);
        if (answer == ui::IDYES)
            operations::ResetPhone(*this);
    }
    offlineByControl_ = false;
    startedUp_ = false;
    releaseInterfaces();
    resetViews();
}

void CKIVExpCtl::releaseInterfaces()
{
    device_ = nullptr;
    primaryFs_ = nullptr;
    alternateFs_ = nullptr;
    primaryFs2_ = nullptr;
    alternateFs2_ = nullptr;
    primaryUtility_ = nullptr;
    alternateUtility_ = nullptr;
    // Comes last so that the sources receive the emptied set and not the interfaces just let go.
    handCurrentSetToDragSource();
}

// Both sources get the same pair, so dragging and the clipboard work on the same file system.
void CKIVExpCtl::handCurrentSetToDragSource()
{
    dragSource_.SetInterfaces(currentFileSystem(), currentUtility());
    clipboardSource_.SetInterfaces(currentFileSystem(), currentUtility());
}

void CKIVExpCtl::setFileSubsystemId(com::LONG id)
{
    // The rest of a walk or a transfer must not go to the other file system.
    if (busy()) {
        defer({DeferredRequest::Kind::fileSubsystem, {}, false, id});
        return;
    }
    const com::ComPtr<CKIVExpCtl> keepAlive(this);
    exclusive([&] { switchFileSubsystem(id); });
    runDeferredRequests();
}

void CKIVExpCtl::switchFileSubsystem(com::LONG id)
{
    // Choosing the current id again neither probes the phone nor reloads the views nor marks the
    // control as modified.
    if (id == fileSubsystemId_)
        return;
    const com::LONG previous = fileSubsystemId_;
    // The id changes before the probe because currentFileSystem() goes by it. Each failure below
    // puts the previous id back, and the sources and views are not touched until the probe has
    // succeeded.
    fileSubsystemId_ = id;
    const com::ComPtr<phone::IPhoneFileSystem3> probing = probeInterfaceOf(currentFileSystem());
    if (!probing) {
        fileSubsystemId_ = previous;
        return;
    }
    try {
        static_cast<void>(phone::probe(probing.get()));
    } catch (const com::_com_error& error) {
        fileSubsystemId_ = previous;
        // Only this error is shown to the user; after any other COM error the old id returns
        // silently.
        if (error.Error() == phone::kUnsupportedSubsystem) {
            desktop().messageBox(phone::loadString(phone::IDS_SUBSYSTEM_NOT_SUPPORTED),
                phone::loadString(phone::IDS_APP_TITLE), ui::MB_OK);
        }
        return;
    }
    // The sources are switched before ReloadUI, which starts again from the same root directory on
    // the new file system.
    handCurrentSetToDragSource();
    SetModifiedFlag();
    ReloadUI(com::Bstr(std::u16string_view(rootDirectory_)));
}

bool CKIVExpCtl::IsFileSystemSupported(com::LONG fileSystemId)
{
    // Any id other than kAlternateSubsystem means the primary file system. The current choice is
    // not changed, so a host can ask about one file system while using the other.
    const com::ComPtr<phone::IPhoneFileSystem> fileSystem = fileSystemId == kAlternateSubsystem ? alternateFs_ : primaryFs_;
    const com::ComPtr<phone::IPhoneFileSystem3> probing = probeInterfaceOf(fileSystem);
    if (!probing)
        return false;
    // A failure of getAvailable or of the probe means false, while a COM error from prepareProbe
    // is swallowed by the inner try and the probe still runs.
    try {
        if (!phone::getAvailable(fileSystem.get()))
            return false;
        try {
            static_cast<void>(phone::prepareProbe(probing.get()));
        } catch (const com::_com_error&) {
            // Preparing is a courtesy to the phone; the probe decides.
        }
        static_cast<void>(phone::probe(probing.get()));
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace control
