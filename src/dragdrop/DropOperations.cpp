#include "dragdrop/DropOperations.h"

#include "dragdrop/DropServices.h"
#include "dragdrop/DroppedPhonePath.h"
#include "dragdrop/FolderTree.h"
#include "dragdrop/PcFolderPaths.h"
#include "operations/CancellableWrite.h"
#include "operations/DirectoryPath.h"
#include "operations/KeptDates.h"
#include "operations/LocalFileStream.h"
#include "operations/OfflineMode.h"
#include "operations/PhoneRead.h"
#include "operations/WaitCursorScope.h"
#include "operations/WriteItemFile.h"
#include "operations/CopyFromPhone.h"
#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/OptionMask.h"
#include "phone/PhoneFileAttributes.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhonePaths.h"
#include "phone/ResultCodes.h"
#include "phone/StringTable.h"
#include "phone/SyncFileSystem.h"
#include "platform/com/ComError.h"
#include "platform/shell/ModificationTime.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/Input.h"
#include "views/ConfirmDlg.h"
#include "views/DirContents.h"
#include "views/DirItem.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"
#include "views/WaitDialog.h"
#include "Harl/Kiv/PathTraits.h"
#include "System/Path.h"

#include <algorithm>
#include <utility>

namespace dragdrop {
namespace {

using views::CWaitDialog;

void beginOperation(DropServices& control, std::u16string_view name)
{
    control.raiseDebugMessage(phone::formatMessage(phone::loadString(phone::IDS_BEGINNING_OPERATION), {name}));
}

bool isDriveRoot(const std::u16string& name) { return name.ends_with(u":\\"); }

// The record of the tree's selection, or null.
views::CDirContents* currentTreeDirectory(DropServices& control)
{
    return control.tree().recordOf(control.tree().GetSelectedItem());
}

// A phone path that the path rules refuse has no sync: the file itself was written all the same.
void syncWrittenFile(DropServices& control, const std::u16string& phonePath)
{
    using PhonePath = System::BasicPath<Harl::Kiv::PathTraits>;
    try {
        const PhonePath path(phonePath);
        phone::SyncFileSystem(control, control.fileSubsystemId(), path);
    } catch (const PhonePath::Exception&) {
    }
}

void openTransferDialog(DropServices& control, CWaitDialog& wait, com::LONG animation, com::UINT bodyId)
{
    wait.Open(control.showTransferAnimation() ? animation : CWaitDialog::noAnimation, phone::IDS_WAIT_TITLE,
        phone::IDS_WAIT_HEADING, bodyId, CWaitDialog::Display::now,
        control.showTransferProgressBar() ? CWaitDialog::ProgressBar::shown : CWaitDialog::ProgressBar::hidden);
}

} // namespace

DropOperations::DropOperations(DropServices& control, operations::PcClock clock)
    : control_(control), clock_(std::move(clock))
{
}

win::BOOL DropOperations::DropCopy(const std::vector<std::u16string>& names)
{
    const com::LONG optionMask = control_.optionMask();
    std::vector<DroppedFile> files;
    files.reserve(names.size());
    for (const std::u16string& name : names)
        files.push_back({name, droppedFileName(name, optionMask), {}, isDriveRoot(name) || isPcFolder(name)});
    return writeDroppedFiles(files);
}

win::BOOL DropOperations::DropMove(const std::vector<std::u16string>& names, const std::u16string& sourceDirectory)
{
    const com::LONG optionMask = control_.optionMask();
    std::vector<DroppedFile> files;
    files.reserve(names.size());
    for (const std::u16string& name : names) {
        std::u16string phoneName = droppedFileName(name, optionMask);
        std::u16string original = phone::joinPath(sourceDirectory, phoneName);
        files.push_back({name, std::move(phoneName), std::move(original), false});
    }
    return writeDroppedFiles(files);
}

win::BOOL DropOperations::writeDroppedFiles(const std::vector<DroppedFile>& files)
{
    // A move is announced as the copy it is; its originals are deleted after it.
    beginOperation(control_, u"DropCopy");
    if (!control_.writeAllowed(true))
        return win::FALSE;
    const views::CDirContents* directory = currentTreeDirectory(control_);
    if (!directory) {
        control_.repaint();
        return win::TRUE;
    }
    // Each file's write waits for the phone while messages are dispatched: the drop holds the directory's
    // path and finds its record anew for every name.
    const std::u16string directoryPath = directory->path();
    win::SetFocus(control_.tree().hwnd());

    // The drop the person made, as opposed to the nested ones of its folders, tells of a phone that went.
    const bool outermost = dropDepth_ == 0;
    if (outermost) {
        phoneGone_ = false;
        cancel_ = {};
        conflicts_.reset();
        if ((control_.optionMask() & phone::options::kAnswerForRest) != 0)
            conflicts_.emplace(operations::keepsDates(control_));
    }
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(dropDepth_);

    CWaitDialog wait(control_.desktop(), control_.controlWindow());
    if ((control_.optionMask() & phone::options::kCancelTransfers) != 0)
        wait.offerCancel();
    openTransferDialog(control_, wait, CWaitDialog::animateWrite, phone::IDS_WAIT_WRITING_TO_PHONE);
    std::size_t handled = 0;
    for (; handled < files.size() && !phoneGone_ && !cancel_.requested; ++handled) {
        const DroppedFile& file = files[handled];
        if (file.folder) {
            copyFolder(file.localPath);
        } else {
            switch (writeDroppedFile(file, directoryPath, wait)) {
            case FileResult::next: break;
            case FileResult::stop: wait.Close(); return win::TRUE;
            case FileResult::outOfMemory: wait.Close(); return win::FALSE;
            }
        }
        // The file the press came during is finished or removed; the drop stops before the next one.
        if (wait.cancelRequested())
            cancel_.requested = true;
        if (cancel_.requested) {
            for (std::size_t rest = handled + 1; rest < files.size(); ++rest)
                cancel_.notWritten.push_back(shownName(files[rest]));
        }
    }
    wait.Close();
    // A press that left nothing undone (the last file was finished) cancelled nothing.
    if (outermost && cancel_.requested && !cancel_.notWritten.empty()) {
        phone::tellCancelled(control_, phone::IDS_WRITE_CANCELLED, cancel_.written,
            cancel_.written + cancel_.notWritten.size(), cancel_.notWritten);
        control_.repaint();
        return win::FALSE;
    }
    if (outermost && phoneGone_)
        tellDropStopped(files, handled - 1);
    control_.repaint();
    return win::TRUE;
}

std::u16string DropOperations::shownName(const DroppedFile& file)
{
    return file.folder ? file.localPath : file.phoneName;
}

void DropOperations::noteFailure(com::HRESULT failure)
{
    if ((control_.optionMask() & phone::options::kStopWhenPhoneGone) != 0 && phone::phoneGone(failure))
        phoneGone_ = true;
}

// One message for the whole drop: the names before the one that met the gone phone were copied, that one
// and the rest were not.
void DropOperations::tellDropStopped(const std::vector<DroppedFile>& files, std::size_t failed)
{
    std::u16string done;
    std::u16string notDone;
    for (std::size_t index = 0; index < files.size(); ++index) {
        std::u16string& list = index < failed ? done : notDone;
        list += (list.empty() ? u"" : u", ") + shownName(files[index]);
    }
    const std::u16string none = u"-";
    const std::u16string text = phone::formatMessage(phone::loadString(phone::IDS_DROP_STOPPED_PHONE_GONE),
        {done.empty() ? none : done, notDone.empty() ? none : notDone});
    control_.raiseDebugMessage(text);
    phone::showMessage(control_, text);
}

void DropOperations::copyFolder(const std::u16string& folder)
{
    const std::optional<shell::FileIdentity> identity = shell::fileIdentity(folder);
    // A link inside the folder that leads back to it, or to a folder above it, would never end.
    if (identity && std::ranges::find(foldersUnderCopy_, *identity) != foldersUnderCopy_.end())
        return;
    // A folder that was not there when the drop began was made by the copy itself: the phone keeps its
    // files inside what is being copied.
    if (identity && droppedTree_ && !droppedTree_->holds(*identity))
        return;

    // The folders of a dropped folder as they are before anything is made: the first phone directory the
    // copy makes must not appear among them.
    std::optional<FolderTree> before;
    if (!droppedTree_) {
        before.emplace(folder);
        droppedTree_ = &*before;
        phoneChecked_ = false;
        holdsThePhone_ = false;
    }
    copyFolderEntries(folder, identity);
    if (before) {
        droppedTree_ = nullptr;
        if (holdsThePhone_) {
            const std::u16string text =
                phone::formatMessage(phone::loadString(phone::IDS_FOLDER_HOLDS_PHONE), {folder});
            control_.raiseDebugMessage(text);
            phone::showMessage(control_, text);
        }
    }
}

void DropOperations::copyFolderEntries(const std::u16string& folder, const std::optional<shell::FileIdentity>& identity)
{
    views::CKIVTreeCtrl& tree = control_.tree();
    std::u16string phoneDirectory;
    const bool known = phoneDirectoryFor(folder, phoneDirectory);
    const bool madeNow = known && !phoneDirectory.empty() && !tree.findItemByPath(phoneDirectory);
    DragDirectory(folder);
    const ui::HTREEITEM item = known ? tree.findItemByPath(phoneDirectory) : nullptr;
    // Without its phone directory (the creation failed or was refused) the folder's entries would land in
    // the directory the drop landed on: they are not copied.
    if (!item)
        return;
    if (madeNow && !phoneChecked_) {
        phoneChecked_ = true;
        if (droppedTree_->gainedFolder(phone::nameOfPhonePath(phoneDirectory, control_.optionMask()))) {
            holdsThePhone_ = true;
            removeMadeDirectory(phoneDirectory);
            return;
        }
    }
    if (item != tree.GetSelectedItem())
        tree.SelectItem(item);

    if (identity)
        foldersUnderCopy_.push_back(*identity);
    for (shell::FindFile find(joinPcPath(folder, u"*.*")); find.found() && !holdsThePhone_ && !phoneGone_;) {
        const std::u16string entry(find.data().cFileName);
        if (entry != u"." && entry != u"..") {
            const std::u16string path = joinPcPath(folder, entry);
            // After a cancel the folder's other entries are only named, as not written.
            if (cancel_.requested)
                cancel_.notWritten.push_back(shownName(
                    {path, droppedFileName(path, control_.optionMask()), {}, isPcFolder(path)}));
            else
                DropCopy({path});
        }
        if (!find.next())
            break;
    }
    if (identity)
        foldersUnderCopy_.pop_back();

    if (const ui::HTREEITEM current = tree.GetSelectedItem()) {
        if (const ui::HTREEITEM parent = tree.GetParentItem(current))
            tree.SelectItem(parent);
    }
    win::SetFocus(tree.hwnd());
}

operations::ConflictAnswers::FileFacts DropOperations::phoneFacts(const views::CDirContents& directory,
    const std::u16string& phonePath)
{
    if (const views::CDirItem* record = directory.findFile(phonePath))
        return {record->size, operations::recordModifiedMoment(*record, clock_)};
    // Not listed yet: the phone says what it holds.
    try {
        const phone::FileInfo info = phone::getFileInfo(control_.currentFileSystem().get(), phonePath);
        const std::optional<std::int64_t> modified = info.phoneTime == 0 || info.phoneTime == views::kUnknownValue
            ? std::nullopt
            : std::optional<std::int64_t>(operations::momentOfPhoneTime(info.phoneTime, clock_));
        return {info.size, modified};
    } catch (const com::_com_error&) {
        return {};
    }
}

operations::ConflictAnswers::FileFacts DropOperations::pcFacts(const std::u16string& localPath)
{
    return {shell::fileSizeOf(localPath).value_or(0), shell::modificationTimeOf(localPath)};
}

// Whether a file is there already. The views may not know every file (one whose information could not be
// had during the walk is not listed), so when no record matches the phone itself is asked.
bool DropOperations::phoneHolds(const views::CDirContents& directory, const std::u16string& phonePath)
{
    if (directory.findFile(phonePath))
        return true;
    try {
        static_cast<void>(phone::getFileInfo(control_.currentFileSystem().get(), phonePath));
        return true;
    } catch (const com::_com_error& error) {
        // Only a phone that says there is nothing there lets the write go on unasked: when it cannot tell,
        // the person is asked rather than a file replaced.
        return !phone::saysNothingThere(error.Error());
    }
}

// The phone directory made for a folder appeared inside the dropped folder: the phone keeps its files
// there, and the copy would copy itself for ever. The directory goes again.
void DropOperations::removeMadeDirectory(const std::u16string& phoneDirectory)
{
    views::CKIVTreeCtrl& tree = control_.tree();
    const ui::HTREEITEM item = tree.findItemByPath(phoneDirectory);
    const ui::HTREEITEM parent = item ? tree.GetParentItem(item) : nullptr;
    try {
        phone::removeDirectory(control_.currentFileSystem().get(), phoneDirectory);
    } catch (const com::_com_error&) {
        return; // it stays, empty, and the views show it
    }
    control_.raiseDebugMessage(phone::loadString(phone::IDS_FILE_SYSTEM_UPDATED));
    tree.removeDirectory(phoneDirectory);
    if (parent)
        tree.SelectItem(parent);
}

DropOperations::FileResult DropOperations::writeDroppedFile(const DroppedFile& file,
    const std::u16string& directoryPath, CWaitDialog& wait)
{
    const views::CDirContents* directory = control_.records().find(directoryPath);
    // Nothing is written into a directory the views no longer hold.
    if (!directory)
        return FileResult::stop;
    const std::u16string& localPath = file.localPath;
    const std::u16string& name = file.phoneName;
    const std::u16string phonePath = phonePathIn(directory->path(), name, control_.optionMask());

    // Asked once, and only when something depends on it: whether the file is there decides the question
    // and what a Cancel may stop.
    std::optional<bool> holds;
    const auto there = [&] {
        if (!holds)
            holds = phoneHolds(*directory, phonePath);
        return *holds;
    };
    if (conflicts_) {
        // The answers hold for this drop only: a NO skips the file and the drop goes on.
        if (there() &&
            !conflicts_->replaces(control_.desktop(), phonePath, phoneFacts(*directory, phonePath), pcFacts(localPath)))
            return FileResult::next;
    } else if (!alwaysOverwriteOnDrop_ && there()) {
        views::CConfirmDlg confirm(control_.desktop());
        confirm.SetFile(phonePath);
        if (confirm.DoModal() != ui::IDOK)
            return FileResult::stop;
        alwaysOverwriteOnDrop_ = confirm.alwaysOverwrite();
    }

    const com::ComPtr<com::IStream> stream = operations::makeMemoryStream();
    if (!stream) {
        operations::reportNoMemory(control_);
        return FileResult::outOfMemory;
    }
    std::uint32_t size = 0;
    if (const auto loaded = operations::loadLocalFile(localPath, *stream, size);
        loaded != operations::LoadResult::loaded) {
        operations::reportLoadFailure(control_, loaded, localPath);
        return FileResult::next;
    }
    wait.SetProgressTotal(size);

    const phone::PhoneFileAttributes attributes; // unrestricted, buffering allowed, closed
    const std::uint32_t phoneTime = operations::phoneTimeForWrite(control_, localPath, clock_);
    if (!operations::EnsureOffline(control_))
        return FileResult::next;

    {
        operations::WaitCursorScope waiting(control_);
        wait.SetBody(phone::IDS_WAIT_WRITING_TO_PHONE);
        wait.SetHeading(name);
        try {
            const operations::Target target = wait.cancel() && there() ? operations::Target::replacedFile
                                                                       : operations::Target::newFile;
            if (operations::writeCancellably(control_, phonePath, true, attributes.word(), stream.get(), &wait, target) ==
                operations::WriteEnd::cancelled) {
                cancel_.requested = true;
                cancel_.notWritten.push_back(name);
                return FileResult::next;
            }
        } catch (const com::_com_error& error) {
            waiting.end();
            phone::reportPhoneFailure(control_, phone::IDS_WRITE_FILE_FAILED, error.Error(), phonePath);
            noteFailure(error.Error());
            return FileResult::next;
        }
        syncWrittenFile(control_, phonePath);
        control_.raiseDebugMessage(phone::loadString(phone::IDS_FILE_SYSTEM_UPDATED));
    }
    control_.list().addOrUpdateFileRow(phonePath, attributes, phoneTime, size, false);
    ++cancel_.written;

    if (phoneTime != 0) {
        operations::WaitCursorScope waiting(control_);
        wait.SetBody(phone::IDS_WAIT_SETTING_ATTRIBUTES);
        wait.SetHeading(name);
        try {
            phone::setFileInfo(control_.currentFileSystem().get(), phonePath, attributes.word(), phoneTime);
        } catch (const com::_com_error& error) {
            waiting.end();
            phone::reportPhoneFailure(control_, phone::IDS_SET_CREATION_DATE_FAILED, error.Error(), phonePath,
                ui::MB_ICONEXCLAMATION);
            noteFailure(error.Error());
        }
    }
    // The copy is on the phone, dated or not: the original may go.
    if (!file.original.empty())
        deleteMovedOriginal(file.original);
    return FileResult::next;
}

void DropOperations::deleteMovedOriginal(const std::u16string& original)
{
    const std::u16string sourceDirectory = phone::parentOfPhonePath(original, control_.optionMask());
    try {
        phone::deleteFile(control_.currentFileSystem().get(), phone::normalisePhonePath(original, control_.optionMask()));
    } catch (const com::_com_error& error) {
        phone::showMessage(control_,
            phone::formatMessage(phone::loadString(phone::IDS_DELETE_MOVED_ORIGINAL_FAILED), {original}));
        noteFailure(error.Error());
        return;
    }
    control_.raiseDebugMessage(phone::loadString(phone::IDS_FILE_SYSTEM_UPDATED));
    if (const views::CDirContents* source = control_.tree().recordByPath(sourceDirectory)) {
        if (views::CDirItem* moved = source->findFile(original))
            moved->markDeleted();
    }
}

void DropOperations::TransferPhoneFiles(const std::vector<std::u16string>& phonePaths, bool move)
{
    if (!control_.writeAllowed(true))
        return;
    const com::LONG optionMask = control_.optionMask();

    // Moving files into the directory they are in would write each over itself and then delete it.
    std::vector<std::u16string> transferred;
    const views::CDirContents* target = currentTreeDirectory(control_);
    for (const std::u16string& path : phonePaths) {
        if (move && target && phone::samePath(phone::parentOfPhonePath(path, optionMask), target->path()))
            continue;
        transferred.push_back(path);
    }
    if (transferred.size() < phonePaths.size()) {
        phone::showMessage(control_,
            phone::formatMessage(phone::loadString(phone::IDS_MOVE_INTO_SAME_DIRECTORY), {target->path()}),
            ui::MB_ICONEXCLAMATION);
    }
    if (transferred.empty())
        return;

    CWaitDialog wait(control_.desktop(), control_.controlWindow());
    if ((optionMask & phone::options::kCancelTransfers) != 0)
        wait.offerCancel();
    openTransferDialog(control_, wait, CWaitDialog::animateRead, phone::IDS_WAIT_COPYING_FROM_PHONE);
    // Each copy keeps its phone file's own name and path: the temporary PC file's name may have lost
    // characters a PC name cannot hold, and the files may come from different directories.
    std::vector<DroppedFile> copies;
    for (const std::u16string& path : transferred) {
        std::u16string name = phone::nameOfPhonePath(path, optionMask);
        wait.SetHeading(name);
        std::u16string copy;
        const bool copied = control_.copyFromPhone().CopyPhoneFileToTemp(path, copy, &wait);
        // A press while the copies are made stops the drop before its first write, finished copy or not.
        if (wait.cancelRequested()) {
            if (copied)
                copies.push_back({std::move(copy), std::move(name), u"", false});
            wait.Close();
            cancelCopiedTransfer(copies, transferred);
            return;
        }
        if (!copied) {
            phone::showMessage(control_,
                phone::formatMessage(phone::loadString(phone::IDS_COPY_TO_TEMP_FAILED), {path, copy}),
                ui::MB_ICONEXCLAMATION);
            break;
        }
        copies.push_back({std::move(copy), std::move(name), move ? phone::normalisePhonePath(path, optionMask) : u"",
            false});
    }
    if (!copies.empty())
        writeDroppedFiles(copies);
    wait.Close();
    // A cancelled write leaves the copies it did not get to unused: none stays behind the cancel.
    if (cancel_.requested)
        discardCopies(copies);
}

void DropOperations::discardCopies(const std::vector<DroppedFile>& copies)
{
    // Latest first, as the control's list of copies finds them. One that cannot be deleted goes with the
    // control's other copies.
    for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy)
        (void)control_.copyFromPhone().DiscardTempCopy(copy->localPath);
}

void DropOperations::cancelCopiedTransfer(const std::vector<DroppedFile>& copies,
    const std::vector<std::u16string>& transferred)
{
    discardCopies(copies);
    std::vector<std::u16string> notWritten;
    notWritten.reserve(transferred.size());
    for (const std::u16string& path : transferred)
        notWritten.push_back(phone::nameOfPhonePath(path, control_.optionMask()));
    phone::tellCancelled(control_, phone::IDS_WRITE_CANCELLED, 0, notWritten.size(), notWritten);
    control_.repaint();
}

void DropOperations::DropItemFiles(const std::vector<std::u16string>& names)
{
    if (!control_.writeAllowed(true))
        return;
    const views::CDirContents* directory = currentTreeDirectory(control_);
    if (!directory)
        return;
    const std::u16string directoryPath = directory->path();
    std::vector<operations::ItemFileCopy> copies;
    for (const std::u16string& name : names)
        copies.push_back({name, phone::joinPath(directoryPath, operations::itemNameOf(name))});
    (void)operations::WriteItemFiles(control_, copies, false);
    control_.repaint();
}

bool DropOperations::phoneDirectoryFor(const std::u16string& directory, std::u16string& path)
{
    const views::CDirContents* target = control_.targetDirectory();
    if (!target)
        return false;
    const std::u16string& base = target->path();
    const std::u16string prefix = base.empty() ? u"/" : u"/" + base + u"/";
    // A PC path: "\\" and "/" both separate there (a folder may come as a host path, "/home/u/pics").
    const std::u16string_view folder(directory);
    const std::size_t separator = folder.find_last_of(u"\\/");
    const std::u16string name(separator == std::u16string_view::npos ? folder : folder.substr(separator + 1));
    path = phone::normalisePhonePath(prefix + name, control_.optionMask());
    return true;
}

win::BOOL DropOperations::DragDirectory(const std::u16string& directory)
{
    beginOperation(control_, u"DragDirectory");
    if (!control_.writeAllowed(true))
        return win::FALSE;
    std::u16string path;
    // Without a target directory there is nowhere to make it.
    if (!phoneDirectoryFor(directory, path))
        return win::FALSE;
    if (path.empty())
        return win::TRUE;
    return operations::MakeDirectoryPath(control_, path) ? win::TRUE : win::FALSE;
}

} // namespace dragdrop
