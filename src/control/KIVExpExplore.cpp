/*
 * Fills the tree and list from a root directory, reloads them and moves the selection up. Explore
 * and ReloadUI share one pattern: while the control is busy they queue the request, otherwise they
 * run exploreNow or reloadNow inside exclusive and then work off what was queued meanwhile.
 * reloadNow ends in exploreNow, so both paths rebuild the views the same way.
 */
#include "control/KIVExpCtl.h"

#include "exceptions/Exception.h"
#include "phone/StringTable.h"
#include "phone/SyncFileSystem.h"
#include "platform/win/Input.h"
#include "views/WaitDialog.h"

#include <utility>

namespace control {

void CKIVExpCtl::Explore(const std::u16string& rootDirectory)
{
    if (busy()) {
        defer({DeferredRequest::Kind::explore, rootDirectory});
        return;
    }
    // Holds a reference until the deferred requests have run, so a release by the host in the
    // meantime can't destroy the control under this call.
    const com::ComPtr<CKIVExpCtl> keepAlive(this);
    exclusive([&] { exploreNow(rootDirectory); });
    runDeferredRequests();
}

void CKIVExpCtl::exploreNow(const std::u16string& rootDirectory)
{
    if (!startedUp_ || !currentFileSystem()) {
        raiseDebugMessage(phone::loadString(phone::IDS_EXPLORE_NEEDS_STARTUP));
        return;
    }
    if (rootItem_)
        resetViews();

    // An empty root is shown as "/", but the walk and rootDirectory_ still get the empty string.
    rootItem_ = tree_.InsertItem(rootDirectory.empty() ? std::u16string(u"/") : rootDirectory,
        views::images::kDirectory, views::images::kOpenDirectory, ui::TVI_ROOT, ui::TVI_LAST);

    BeginWaitCursor();
    views::CWaitDialog wait(desktop(), hwnd());
    wait.Open(views::CWaitDialog::animateRead, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING,
        phone::IDS_WAIT_EXPLORING, views::CWaitDialog::Display::now, views::CWaitDialog::ProgressBar::hidden);
    exploring_ = true;
    sortedDuringWalk_ = false;
    tree_.fillDirectory(rootDirectory, rootItem_);
    exploring_ = false;

    tree_.Expand(rootItem_, ui::TVE_EXPAND);
    // The root may have been selected already (during the walk): the list shows its entries as the walk
    // found them all the same.
    const bool alreadySelected = tree_.GetSelectedItem() == rootItem_;
    tree_.SelectItem(rootItem_);
    // Selecting the item that is already selected brings no selection change, so the list is
    // filled by hand. That is why alreadySelected is read before SelectItem.
    if (const views::CDirContents* root = tree_.recordOf(rootItem_); root && alreadySelected)
        list_.populate(*root);
    if (std::exchange(sortedDuringWalk_, false)) {
        list_.repeatLastSort();
        tree_.takeListOrder();
    }
    rootDirectory_ = rootDirectory;
    wait.Close();
    EndWaitCursor();
}

void CKIVExpCtl::resetViews()
{
    tree_.reset();
    // The handle belonged to the tree just emptied and must not be used again.
    rootItem_ = nullptr;
}

void CKIVExpCtl::ReloadUI(const com::Bstr& newRootDirectory)
{
    if (busy()) {
        // The null flag travels separately because the string alone can't tell null from empty.
        defer({DeferredRequest::Kind::reload, newRootDirectory.str(), newRootDirectory.isNull()});
        return;
    }
    const com::ComPtr<CKIVExpCtl> keepAlive(this);
    exclusive([&] { reloadNow(newRootDirectory); });
    runDeferredRequests();
}

void CKIVExpCtl::reloadNow(const com::Bstr& newRootDirectory)
{
    // Null keeps the current root; an empty string replaces it.
    if (!newRootDirectory.isNull())
        rootDirectory_ = newRootDirectory.str();
    try {
        phone::SyncFileSystem(*this, fileSubsystemId_, System::BasicPath<Harl::Kiv::PathTraits>(rootDirectory_));
    } catch (const Lang::Exception&) {
        // A root the phone's path rules refuse cannot be synced; the reload goes on, as after any failed sync.
    }
    win::SetFocus(tree_.hwnd());
    const views::CDirContents* selected = tree_.recordOf(tree_.GetSelectedItem());
    // Copies the path, since exploreNow resets the tree that the record came from.
    const std::optional<std::u16string> remembered =
        selected ? std::optional<std::u16string>(selected->path()) : std::nullopt;
    exploreNow(rootDirectory_);
    if (remembered) {
        // If the remembered path isn't under the new root, the selection exploreNow made stays.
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
    // True means the selection has been put off, so nothing more is done now.
    if (deferTreeSelection(parent))
        return;
    tree_.SelectItem(parent);
    win::SetFocus(tree_.hwnd());
}

} // namespace control
