#pragma once

#include "operations/ConflictAnswers.h"
#include "operations/PhoneTime.h"
#include "platform/shell/FindFile.h"
#include "platform/com/HResult.h"
#include "platform/win/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace views {
class CDirContents;
class CWaitDialog;
}

namespace dragdrop {

class DropServices;
class FolderTree;

// What the control does with dropped names once the drag-and-drop loop has ended: PC files and folders
// written into the current tree directory, item files, phone files copied or moved between phone
// directories, and the phone directory that stands for a dropped PC folder. One per control, which keeps
// the always-overwrite-on-drop choice for its life. Everything runs on the user-interface thread; only the
// writes move to a worker.
class DropOperations {
public:
    explicit DropOperations(DropServices& control, operations::PcClock clock = operations::systemClock());
    DropOperations(const DropOperations&) = delete;
    DropOperations& operator=(const DropOperations&) = delete;

    // Writes PC files, and folders and drive roots with everything in them, into the current tree
    // directory. FALSE when writing is not allowed, memory ran out or the person pressed the wait dialog's
    // Cancel (OptionMask bit 0x2000: the drop stops before the next file and says what it did not write);
    // TRUE otherwise, also when the person declined to replace a file (the remaining names of this call
    // are then skipped).
    win::BOOL DropCopy(const std::vector<std::u16string>& names);
    // DropCopy for PC files that stand in for the phone files of `sourceDirectory`: each original is
    // deleted once its copy was written.
    win::BOOL DropMove(const std::vector<std::u16string>& names, const std::u16string& sourceDirectory);
    // Phone files dropped on a phone directory: copied through temporary PC copies, then written there
    // (and, for a move, deleted at their source). With kCancelTransfers the copies' wait dialog offers
    // Cancel: a press there writes nothing, deletes the copies made and says so in a DebugMessage. A
    // cancelled write deletes the copies too.
    void TransferPhoneFiles(const std::vector<std::u16string>& phonePaths, bool move);
    // PC files dropped with Ctrl held: written as item files into the current tree directory.
    void DropItemFiles(const std::vector<std::u16string>& names);
    // Makes sure the phone directory named after the PC folder `directory` (the text after its last "\" or "/")
    // exists in the target directory, creating the missing directories. FALSE when writing is not allowed,
    // there is no target directory, or a creation failed.
    win::BOOL DragDirectory(const std::u16string& directory);

    win::BOOL alwaysOverwriteOnDrop() const noexcept { return alwaysOverwriteOnDrop_; }

private:
    enum class FileResult { next, stop, outOfMemory };

    // One dropped name: the PC file (or folder) and the name its copy takes on the phone; for a move, the
    // phone file to delete once the copy is written.
    struct DroppedFile {
        std::u16string localPath;
        std::u16string phoneName;
        std::u16string original;
        bool folder = false;
    };

    win::BOOL writeDroppedFiles(const std::vector<DroppedFile>& files);
    // The copies of a phone-to-phone drop cancelled before any write: `copies` are discarded, and every
    // one of `transferred` is told as not written.
    void cancelCopiedTransfer(const std::vector<DroppedFile>& copies, const std::vector<std::u16string>& transferred);
    // Deletes the temporary copies of a phone-to-phone drop that was cancelled.
    void discardCopies(const std::vector<DroppedFile>& copies);
    void copyFolder(const std::u16string& folder);
    void copyFolderEntries(const std::u16string& folder, const std::optional<shell::FileIdentity>& identity);
    void removeMadeDirectory(const std::u16string& phoneDirectory);
    FileResult writeDroppedFile(const DroppedFile& file, const std::u16string& directoryPath, views::CWaitDialog& wait);
    void deleteMovedOriginal(const std::u16string& original);
    bool phoneHolds(const views::CDirContents& directory, const std::u16string& phonePath);
    // The sizes and dates the overwrite question names: of the phone file there, and of the PC file.
    operations::ConflictAnswers::FileFacts phoneFacts(const views::CDirContents& directory,
                                                      const std::u16string& phonePath);
    static operations::ConflictAnswers::FileFacts pcFacts(const std::u16string& localPath);
    static std::u16string shownName(const DroppedFile& file);
    // With kStopWhenPhoneGone, a failure that says the phone is gone stops the drop.
    void noteFailure(com::HRESULT failure);
    void tellDropStopped(const std::vector<DroppedFile>& files, std::size_t failed);
    // The phone path of the directory that DragDirectory makes for `directory`, or nothing without a
    // target directory.
    bool phoneDirectoryFor(const std::u16string& directory, std::u16string& path);

    DropServices& control_;
    operations::PcClock clock_;
    win::BOOL alwaysOverwriteOnDrop_ = win::FALSE;
    // The PC folders whose copy is under way, outermost first: a link back up the tree is not followed.
    std::vector<shell::FileIdentity> foldersUnderCopy_;
    // The folders of the dropped folder being copied, as they were before the copy began; whether the
    // first phone directory its copy made was looked for among them, and found there.
    const FolderTree* droppedTree_ = nullptr;
    bool phoneChecked_ = false;
    bool holdsThePhone_ = false;
    // The drops under way (a folder's entries are dropped one by one inside the drop of the folder), and
    // whether the phone went during the outermost one.
    int dropDepth_ = 0;
    bool phoneGone_ = false;
    // With OptionMask's kCancelTransfers: whether the person cancelled the drop under way, the files it
    // wrote, and the names it did not get to (a folder by its PC path), in the order they came.
    struct DropCancel {
        bool requested = false;
        std::size_t written = 0;
        std::vector<std::u16string> notWritten;
    };
    DropCancel cancel_;
    // With OptionMask's kAnswerForRest: the overwrite answers of the drop under way.
    std::optional<operations::ConflictAnswers> conflicts_;
};

} // namespace dragdrop
