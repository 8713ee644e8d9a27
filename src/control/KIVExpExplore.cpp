#include "control/KIVExpCtl.h"

#include "exceptions/Exception.h"
#include "phone/StringTable.h"
#include "phone/SyncFileSystem.h"
#include "platform/win/Input.h"
#include "views/WaitDialog.h"

namespace control {

// The walk dispatches window messages as it goes, so the host may call back in. What would rebuild the
// tree or the records under the walk waits until the walk is over, in the order it was asked for.
void CKIVExpCtl::defer(DeferredRequest request)
{
    deferred_.push_back(std::move(request));
}

void CKIVExpCtl::runDeferredRequests()
{
    while (!deferred_.empty() && !exploring_) {
        const DeferredRequest request = deferred_.front();
        deferred_.erase(deferred_.begin());
        switch (request.kind) {
        case DeferredRequest::Kind::explore: exploreNow(request.text); break;
        case DeferredRequest::Kind::reload:
            reloadNow(request.textIsNull ? com::Bstr() : com::Bstr(std::u16string_view(request.text)));
            break;
        case DeferredRequest::Kind::shutdown: shutdownNow(request.phoneReady); break;
        }
    }
}

bool CKIVExpCtl::readyForCommand()
{
    if (!exploring_)
        return true;
    raiseDebugMessage(phone::loadString(phone::IDS_BUSY_EXPLORING));
    return false;
}

void CKIVExpCtl::Explore(const std::u16string& rootDirectory)
{
    if (exploring_) {
        defer({DeferredRequest::Kind::explore, rootDirectory});
        return;
    }
    // A host that lets go of the control from an event handler during the walk must not pull it away
    // under the walk: the last reference goes when everything here is done.
    const com::ComPtr<CKIVExpCtl> keepAlive(this);
    exploreNow(rootDirectory);
    runDeferredRequests();
}

void CKIVExpCtl::exploreNow(const std::u16string& rootDirectory)
{
    if (!device_ || !currentFileSystem())
        return;
    if (rootItem_)
        resetViews();

    rootItem_ = tree_.InsertItem(rootDirectory.empty() ? std::u16string(u"/") : rootDirectory,
        views::images::kDirectory, views::images::kOpenDirectory, ui::TVI_ROOT, ui::TVI_LAST);

    BeginWaitCursor();
    views::CWaitDialog wait(desktop(), hwnd());
    wait.Open(views::CWaitDialog::animateRead, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING,
        phone::IDS_WAIT_EXPLORING, views::CWaitDialog::Display::now, views::CWaitDialog::ProgressBar::hidden);
    exploring_ = true;
    tree_.fillDirectory(rootDirectory, rootItem_);
    exploring_ = false;

    tree_.Expand(rootItem_, ui::TVE_EXPAND);
    tree_.SelectItem(rootItem_);
    rootDirectory_ = rootDirectory;
    wait.Close();
    EndWaitCursor();
}

void CKIVExpCtl::resetViews()
{
    tree_.reset();
    rootItem_ = nullptr;
}

void CKIVExpCtl::ReloadUI(const com::Bstr& newRootDirectory)
{
    if (exploring_) {
        defer({DeferredRequest::Kind::reload, newRootDirectory.str(), newRootDirectory.isNull()});
        return;
    }
    const com::ComPtr<CKIVExpCtl> keepAlive(this);
    reloadNow(newRootDirectory);
    runDeferredRequests();
}

void CKIVExpCtl::reloadNow(const com::Bstr& newRootDirectory)
{
    if (!newRootDirectory.isNull())
        rootDirectory_ = newRootDirectory.str();
    try {
        phone::SyncFileSystem(*this, fileSubsystemId_, System::BasicPath<Harl::Kiv::PathTraits>(rootDirectory_));
    } catch (const Lang::Exception&) {
        // A root the phone's path rules refuse cannot be synced; the reload goes on, as after any failed sync.
    }
    win::SetFocus(tree_.hwnd());
    const views::CDirContents* selected = tree_.recordOf(tree_.GetSelectedItem());
    const std::optional<std::u16string> remembered =
        selected ? std::optional<std::u16string>(selected->path()) : std::nullopt;
    exploreNow(rootDirectory_);
    if (remembered) {
        if (const ui::HTREEITEM item = tree_.findItemByPath(*remembered))
            tree_.SelectItem(item);
    }
}

void CKIVExpCtl::MoveToParent()
{
    const ui::HTREEITEM selected = tree_.GetSelectedItem();
    if (!selected)
        return;
    const ui::HTREEITEM parent = tree_.GetParentItem(selected);
    if (!parent)
        return;
    tree_.SelectItem(parent);
    win::SetFocus(tree_.hwnd());
}

} // namespace control
